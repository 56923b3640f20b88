#pragma once
// Names and paths that arrive from outside (content server, other devices): the one shared check that a name is a
// single safe path component, and the check that a relative path stays inside a folder.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace io {

inline constexpr std::size_t kMaxSafeNameBytes = 128;

// True when `name` can be used as one file or folder name: not empty, not "." or "..", no '/', '\\', NUL or
// control characters (below 0x20, and 0x7F), at most kMaxSafeNameBytes bytes. Other bytes (UTF-8 text) are fine.
bool IsSafeName(std::string_view name);

// Joins `relative` under `root` when the result stays inside it: refuses absolute paths, ".." components, NUL
// bytes, the root itself ("" or "."), and symlinks that lead outside (checked on weakly_canonical paths).
// Returns root / relative (lexically normalised), or nullopt with nothing logged; callers log with their context.
std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative);

// A quoted copy of an untrusted text for a log line: control bytes shown as \xNN, cut after 200 bytes.
std::string QuotedForLog(std::string_view text);

}  // namespace io
