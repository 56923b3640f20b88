/*
 * Finds a built-in resource by trying a list of extensions in order and reads the first regular
 * file that matches. Both loaders share one search and differ only in their lists; each path is
 * checked against the root before the disk is read.
 */
#include "platform/io/Resources.h"

#include <cstdlib>
#include <initializer_list>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/io/SafeName.h"

namespace io {
namespace fs = std::filesystem;
namespace {

std::optional<std::string> Load(std::string_view resourcePath, std::initializer_list<std::string_view> extensions) {
    const fs::path root = Resources::Root();
    const auto refuse = [&] {
        engine::Log::Error("io: refused a resource path that leaves ", root.string(), ": ",
                           QuotedForLog(resourcePath));
        return std::nullopt;
    };
    const fs::path relative{std::string(resourcePath)};
    // The bare path is checked before an extension can disguise it: ".." with ".json" becomes
    // "...json", an ordinary name.
    if (!ResolveInside(root, relative)) return refuse();
    std::string base(resourcePath);
    for (std::string_view extension : extensions) {
        const std::optional<fs::path> candidate = ResolveInside(root, base + std::string(extension));
        if (!candidate) return refuse();  // e.g. a symlinked file that points outside
        std::error_code ec;
        // The first match decides, even if reading it then fails.
        if (fs::is_regular_file(*candidate, ec)) return Files::ReadAll(*candidate);
    }
    return std::nullopt;
}

}  // namespace

fs::path Resources::Root() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("QUIZ_ASSETS"); env && *env) return env;
    return QUIZ_ASSETS_DIR;
}

std::optional<std::string> Resources::LoadText(std::string_view resourcePath) {
    return Load(resourcePath, {".json", ".txt", ""});
}

std::optional<std::string> Resources::LoadBytes(std::string_view resourcePath) {
    return Load(resourcePath, {".png", ".jpg", ""});
}

}  // namespace io
