#pragma once
// Stored key/value settings of strings and integers (a game engine's player prefs). They live in one JSON object
// in <data folder>/settings.json, loaded on first use and written atomically (Files::WriteAtomically) on every
// change, so a crash mid-save leaves the previous file. A leftover settings.json.tmp is never read. A corrupt
// file is logged, moved aside to settings.json.corrupt, and the settings start empty. Safe to call from any thread.
#include <string>
#include <string_view>

namespace io {

class Prefs {
public:
    static constexpr std::string_view kFileName = "settings.json";

    // The stored value, or `defaultValue` when the key is missing or holds the other type.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    // Stores the value and writes the file; false when the file could not be written (the value is still kept
    // for this run, and the next successful write stores it).
    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, int value);

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    // Writes the file now (every change already does).
    static bool Save();
    // Forgets the cached settings; the next call reads the file again (from the current data folder).
    static void Reload();

    // While a batch lives, changes are kept and the file is written once, when the last batch ends (each write
    // waits for the disk, so a burst of changes in one frame is written as one).
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace io
