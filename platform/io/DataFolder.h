#pragma once
// The persistent data folder: stored settings, saved reports, downloaded content. Chosen by the app's
// --data-dir, else $XDG_DATA_HOME/quillora, else $HOME/.local/share/quillora.
#include <filesystem>
#include <optional>

namespace io {

class DataFolder {
public:
    // The folder, as an absolute path; created on first use (a failure to create it is logged).
    static std::filesystem::path Path();
    // Uses `dir` from now on (made absolute against the current folder); an empty path goes back to the default.
    // Forgets the cached settings (Prefs::Reload) so they are read from the new folder.
    static void SetPath(const std::filesystem::path& dir);
    // $XDG_DATA_HOME/quillora when that variable is set to an absolute path, else $HOME/.local/share/quillora,
    // else <temp>/quillora (logged).
    static std::filesystem::path DefaultPath();
    // `relative` joined under the folder, or nullopt with a log line when it would leave it: absolute paths, ".."
    // components, symlinks that lead outside, or the folder itself. See io::ResolveInside.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& relative);
};

}  // namespace io
