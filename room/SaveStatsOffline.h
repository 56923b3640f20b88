#pragma once
// Players' records kept on the device as numbered files, to be published again later. Each save writes one
// record as indented JSON into "PendingUserDataFile_<n>.txt" under the data folder's "PendingUserData", n taken
// from the stored setting "LastUserNum" and never reused. A scan publishes every pending record on the broker
// (ADD_NEW_USER), in number order, one file a second, and deletes each file after it.
#include <string>
#include <vector>

#include "platform/engine/AnyRef.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class SaveStatsOffline : public engine::Component {
public:
    int offlineUserFileNum = 0;              // number of the file written last
    std::string userOfflineFileName;         // "PendingUserDataFile_" + number + ".txt"
    std::string userOfflineFilePath;         // the folder + userOfflineFileName
    std::vector<std::string> pendingFilesName;  // full paths found by the last scan, in number order

    // Subscribes to SAVE_STATS_OFFLINE and creates the pending folder when it is missing.
    void Start() override;

    // Saves the current player's record (a control of the scene).
    void DummyDataSaving();
    // Takes the next number and writes `data` into its file when it is a User; any other data, or none,
    // still uses up the number and leaves the file empty.
    void SaveUserOffline(const engine::AnyRef& data);
    // Lists the pending files and starts sending them (a control of the scene); ignored while a send runs.
    void CheckForPendingUserFiles();

private:
    void CreateDirectory();
    void CreateOfflineUserTextFile();
    // True when the existing file cannot be opened for reading and writing.
    static bool IsFileLocked(const std::string& path);
    engine::Routine SendandDeletePendingFiles();
    // Publishes the file's record and deletes the file; a vanished or unreadable file is skipped and kept.
    void SendPendingFile(const std::string& path);

    std::string pendingDirectoryPath;  // empty until started, or when the folder is refused
    engine::RoutineHandle sending_;
};
