/*
 * Decides where persistent data lives and turns relative names into paths inside that folder.
 * SetPath stores an explicit choice; without one, Path works out the default from the environment
 * each time. Both share one state under a mutex, and Path creates the folder the first time it
 * hands it out. Resolve builds on Path and rejects names that would leave the folder.
 */
#include "platform/io/DataFolder.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/io/SafeName.h"

namespace io {
namespace fs = std::filesystem;
namespace {

struct State {
    std::mutex mutex;
    fs::path chosen;  // empty: the default
    fs::path created;  // the folder last created, so it is made once
};

State& TheState() {
    static State state;
    return state;
}

// If the current folder can't be determined, the path is only normalised and may stay relative.
fs::path MadeAbsolute(const fs::path& dir) {
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    return (ec ? dir : absolute).lexically_normal();
}

// Treats a variable that is set but empty as not set.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

fs::path DataFolder::DefaultPath() {
    // A relative XDG_DATA_HOME is ignored and HOME is tried next.
    if (const char* xdg = Env("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "quillora";
    if (const char* home = Env("HOME")) return MadeAbsolute(fs::path(home) / ".local" / "share" / "quillora");
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    // Atomic because this can run without the state's mutex; exchange lets a single caller log the
    // warning.
    static std::atomic<bool> warned{false};
    if (!warned.exchange(true))
        engine::Log::Warning("io: neither XDG_DATA_HOME nor HOME is set; data folder is ", (temp / "quillora").string());
    return temp / "quillora";
}

fs::path DataFolder::Path() {
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    fs::path path = state.chosen.empty() ? DefaultPath() : state.chosen;
    // Only a success is remembered, so a failed creation is tried again on the next call. The path
    // is returned either way.
    if (state.created != path && Files::CreateDirectories(path)) state.created = path;
    return path;
}

void DataFolder::SetPath(const fs::path& dir) {
    {
        State& state = TheState();
        std::lock_guard lock(state.mutex);
        state.chosen = dir.empty() ? fs::path() : MadeAbsolute(dir);
        // Forces the next Path() to check the folder again, even if the same one is chosen.
        state.created.clear();
    }
    Prefs::Reload();  // outside the lock: Prefs asks for Path() while holding its own lock
}

std::optional<fs::path> DataFolder::Resolve(const fs::path& relative) {
    const fs::path root = Path();
    std::optional<fs::path> resolved = ResolveInside(root, relative);
    if (!resolved)
        engine::Log::Error("io: refused a path that leaves the data folder: ", QuotedForLog(relative.native()));
    return resolved;
}

}  // namespace io
