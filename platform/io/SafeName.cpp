/*
 * Checks names and relative paths before they are used on disk, and makes text fit for a log line.
 * ResolveInside first rejects what the text alone shows to be wrong, then compares canonical paths
 * to catch symlinks.
 */
#include "platform/io/SafeName.h"

#include <cstdio>
#include <system_error>

namespace io {
namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

// True when `candidate` lies below `root` (not the root itself); both are canonical.
bool IsBelow(const std::filesystem::path& root, const std::filesystem::path& candidate) {
    // Compares whole components, not characters: from /a, /a/b gives "b", while /ab gives "../ab"
    // and is rejected.
    const std::filesystem::path rel = candidate.lexically_relative(root);
    if (rel.empty() || rel == ".") return false;
    return *rel.begin() != "..";
}

}  // namespace

bool IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kMaxSafeNameBytes) return false;
    if (name == "." || name == "..") return false;
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '/' || c == '\\' || IsControl(c)) return false;
    }
    return true;
}

std::optional<std::filesystem::path> ResolveInside(const std::filesystem::path& root,
                                                   const std::filesystem::path& relative) {
    const std::string& text = relative.native();
    if (text.empty() || text.find('\0') != std::string::npos) return std::nullopt;
    if (relative.is_absolute() || relative.has_root_path()) return std::nullopt;
    // Tested before normalising, which would fold "a/../b" into "b" and hide the "..".
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    const std::filesystem::path normal = relative.lexically_normal();
    if (normal.empty() || normal == ".") return std::nullopt;

    const std::filesystem::path joined = root / normal;
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist yet. The root is resolved
    // too, or a root reached through a symlink would never match.
    const std::filesystem::path realRoot = std::filesystem::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const std::filesystem::path realJoined = std::filesystem::weakly_canonical(joined, ec);
    if (ec) return std::nullopt;
    if (!IsBelow(realRoot, realJoined)) return std::nullopt;
    return joined;
}

std::string QuotedForLog(std::string_view text) {
    constexpr std::size_t kMaxShown = 200;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < kMaxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Quotes and backslashes are escaped as well, so the closing quote and the \x escapes stay
        // unambiguous. A newline appears as \x0A and cannot start a new log line.
        if (IsControl(c) || c == '"' || c == '\\') {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += text.size() > kMaxShown ? "\"..." : "\"";
    return out;
}

}  // namespace io
