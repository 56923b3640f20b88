/*
 * Saves player records that arrive as broker messages or from a scene control, and later feeds the
 * stored files back to the broker. Start has to run first, because CreateDirectory sets
 * pendingDirectoryPath and both saving and scanning stop while it is empty. A scan fills
 * pendingFilesName, and the sending coroutine walks that same list, so sending_ guards it against
 * a second scan. A file that fails to parse stays on disk and is tried again by the next scan.
 */
#include "room/SaveStatsOffline.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "quiz/User.h"

namespace {

constexpr std::string_view kLastUserNum = "LastUserNum";
constexpr std::string_view kFilePrefix = "PendingUserDataFile_";
constexpr std::string_view kFileSuffix = ".txt";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A pending file's name holds the prefix and has a digit right before its last four characters (".txt").
bool IsPendingFileName(std::string_view name) {
    return name.find(kFilePrefix) != std::string_view::npos && name.size() > kFileSuffix.size() &&
           IsDigit(name[name.size() - kFileSuffix.size() - 1]);
}

// The digits right before a pending file name's last four characters, without leading zeros.
std::string_view FileNumber(std::string_view name) {
    // Only names accepted by IsPendingFileName may come here: removing a suffix longer than the
    // view is undefined. For "PendingUserDataFile_012.txt" the digits found are "012" and the
    // result is "12".
    name.remove_suffix(kFileSuffix.size());
    size_t start = name.size();
    while (start > 0 && IsDigit(name[start - 1])) --start;
    // One digit is kept, so "000" becomes "0" and not an empty number.
    std::string_view digits = name.substr(start);
    while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
    return digits;
}

// Numeric order of the file numbers, compared as digit strings so that no length overflows.
bool NumberComesFirst(const std::filesystem::path& a, const std::filesystem::path& b) {
    // The numbers are views into these two strings, so the names need to be local variables that
    // live until the comparison is done.
    const std::string nameA = a.filename().string(), nameB = b.filename().string();
    const std::string_view numberA = FileNumber(nameA), numberB = FileNumber(nameB);
    // Without leading zeros the shorter number is the smaller one: "9" comes before "10" by
    // length, while "10" and "12" have equal length and are ordered by their characters.
    if (numberA.size() != numberB.size()) return numberA.size() < numberB.size();
    return numberA < numberB;
}

}  // namespace

void SaveStatsOffline::Start() {
    rx::MessageBroker::Default()
        .Receive<RXMsg>([this](const RXMsg& msg) {
            if (msg.msgID() == MSG_ID::SAVE_STATS_OFFLINE) SaveUserOffline(msg.data());
        })
        .AddTo(*this);
    CreateDirectory();
}

void SaveStatsOffline::CreateDirectory() {
    const auto folder = io::DataFolder::Resolve("PendingUserData");
    if (!folder) return;  // refused and logged: nothing is saved or sent
    // The trailing slash lets SaveUserOffline append the file name directly. The path is set
    // before the existence test, so a folder left by an earlier run is usable too.
    pendingDirectoryPath = folder->string() + "/";
    if (io::Files::Exists(*folder)) return;
    if (io::Files::CreateDirectories(*folder)) engine::Log::Info("Directory Created : ", pendingDirectoryPath);
}

void SaveStatsOffline::DummyDataSaving() {
    if (!QuizMngr::Instance) {
        engine::Log::Warning("No player record to save offline");
        return;
    }
    SaveUserOffline(QuizMngr::Instance->userDetailsRef);
}

void SaveStatsOffline::SaveUserOffline(const engine::AnyRef& data) {
    if (pendingDirectoryPath.empty()) {
        engine::Log::Warning("Pending-user folder not ready; the record is not saved");
        return;
    }
    // The stored number moves on before any file is touched, so a save that fails later leaves a
    // gap and the next save cannot overwrite its file. With 4 stored, this save uses
    // PendingUserDataFile_5.txt.
    io::Prefs::SetInt(kLastUserNum, io::Prefs::GetInt(kLastUserNum) + 1);  // written at once
    offlineUserFileNum = io::Prefs::GetInt(kLastUserNum);
    userOfflineFileName = std::string(kFilePrefix) + std::to_string(offlineUserFileNum) + std::string(kFileSuffix);
    userOfflineFilePath = pendingDirectoryPath + userOfflineFileName;
    // The file has to exist before the lock test below, which reports a missing file as locked.
    CreateOfflineUserTextFile();

    const auto user = data.As<User>();
    if (!user) return;
    const std::string text = io::ToJson(*user, true);
    if (IsFileLocked(userOfflineFilePath)) {
        engine::Log::Warning("Pending file ", userOfflineFilePath, " is locked; the record is not saved");
        return;
    }
    engine::Log::Info("Data Saved Locally");
    io::Files::WriteAll(userOfflineFilePath, text);
}

void SaveStatsOffline::CreateOfflineUserTextFile() {
    if (!io::Files::Exists(userOfflineFilePath)) io::Files::WriteAll(userOfflineFilePath, "");
}

bool SaveStatsOffline::IsFileLocked(const std::string& path) {
    // Opening with both in and out neither creates nor truncates the file, so the test leaves its
    // content alone.
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    return !file.is_open();
}

void SaveStatsOffline::CheckForPendingUserFiles() {
    // Clearing the list under a running send would pull away the entries that its loop still
    // indexes.
    if (sending_.IsRunning()) {
        engine::Log::Info("Pending files are being sent; the new scan is ignored");
        return;
    }
    pendingFilesName.clear();
    if (pendingDirectoryPath.empty()) return;
    std::vector<std::filesystem::path> found;
    for (const auto& entry : io::Files::List(pendingDirectoryPath))
        if (IsPendingFileName(entry.filename().string())) found.push_back(entry);
    std::stable_sort(found.begin(), found.end(), NumberComesFirst);  // the listing's order among equal numbers
    for (const auto& path : found) pendingFilesName.push_back(path.string());
    if (!pendingFilesName.empty()) sending_ = StartCoroutine(SendandDeletePendingFiles());
}

engine::Routine SaveStatsOffline::SendandDeletePendingFiles() {
    for (size_t i = 0; i < pendingFilesName.size(); ++i) {
        // The path is passed by reference into the list, which works because nothing changes the
        // list during this call.
        SendPendingFile(pendingFilesName[i]);
        co_await engine::WaitForSeconds(1);
    }
    pendingFilesName.clear();
}

void SaveStatsOffline::SendPendingFile(const std::string& path) {
    const auto text = io::Files::ReadAll(path);
    if (!text) {
        engine::Log::Warning("Pending file ", path, " skipped: ", io::Files::Exists(path) ? "unreadable" : "it is gone");
        return;
    }
    // An empty file, such as one left by a save that was given no User, is deleted without
    // publishing anything.
    if (!text->empty()) {
        auto user = std::make_shared<User>();
        if (const auto result = io::FromJson(*text, *user); !result) {
            engine::Log::Warning("Pending file ", path, " skipped and kept: not a player record (", result.error, ")");
            return;
        }
        // Publishing comes before the deletion, so the record is still on disk while the
        // subscribers are being called.
        rx::MessageBroker::Default().Publish(RXMsg::Create(this, MSG_ID::ADD_NEW_USER, user));
    }
    io::Files::Delete(path);
}
