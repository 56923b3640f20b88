#pragma once
// Whole-file helpers. None of them throws: failures are logged with engine::Log::Error and reported as false or
// nullopt. A file or folder that simply is not there is not a failure and is not logged.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace io {

class Files {
public:
    // The whole file as bytes; nullopt when it is missing (silently) or cannot be read (logged).
    static std::optional<std::string> ReadAll(const std::filesystem::path& path);
    // Replaces the file with `bytes`, creating its parent folders.
    static bool WriteAll(const std::filesystem::path& path, std::string_view bytes);
    // Adds `bytes` at the end of the file, creating it and its parent folders when needed.
    static bool Append(const std::filesystem::path& path, std::string_view bytes);
    // Writes `<path>.tmp`, flushes and fsyncs it, then renames it over `path`: a reader sees the old file or the
    // new one, never a partial one. On failure the old file is left as it was and false is returned.
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes);

    static bool Exists(const std::filesystem::path& path);
    // True when the folder exists afterwards (already there counts).
    static bool CreateDirectories(const std::filesystem::path& dir);
    // The entries of `dir` (files and folders, full paths), sorted; empty when it is missing or unreadable.
    static std::vector<std::filesystem::path> List(const std::filesystem::path& dir);
    // Removes a file, or a folder with everything in it. True when nothing is left at `path` (missing counts).
    static bool Delete(const std::filesystem::path& path);
};

}  // namespace io
