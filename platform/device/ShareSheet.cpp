/*
 * Draws the screen, encodes it and writes the file, and only then hands the share over, so neither
 * the desktop opener nor the recorded list is given a picture that was not written. The desktop
 * flag picks between the two. It and the recorded list are process-wide and last until Reset.
 */
#include "platform/device/ShareSheet.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string_view>
#include <thread>

#include "platform/device/Screen.h"
#include "platform/engine/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/SafeName.h"
#include "platform/media/ImageCodec.h"
#include "platform/render/OffscreenBackend.h"

extern char** environ;

namespace device {
namespace {

bool desktop = false;

std::vector<SharedScreenshot>& Shares() {
    static std::vector<SharedScreenshot> shares;
    return shares;
}

// Starts `xdg-open path` without a shell, so nothing in the path is read as a command; a waiter thread reaps it.
void OpenWithDesktop(const std::filesystem::path& path) {
    const std::string file = path.string();
    char program[] = "xdg-open";
    // argv points into program and file, so both must live until the spawn call returns; the child
    // then has its own copy.
    char* argv[] = {program, const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so the message is made from that value and not
    // from errno.
    if (const int error = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ); error != 0) {
        engine::Log::Warning("Share: cannot start xdg-open: ", std::strerror(error));
        return;
    }
    // waitpid blocks until the opener exits, so it runs on a thread of its own. The pid is
    // captured by value because this function returns first.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

bool WritePicture(const std::filesystem::path& path) {
    const auto picture = render::DrawOffscreen(Screen::width(), Screen::height());
    if (!picture) return false;
    const std::vector<uint8_t> png = media::EncodePng(*picture);
    return !png.empty() &&
           io::Files::WriteAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
}

}  // namespace

bool ShareSheet::ShareScreenshot(const std::string& fileName, const std::string& message, const std::string& subject) {
    const std::string name = fileName + ".png";
    // The name is checked with its suffix on, before it is joined to the data folder. An unsafe
    // name and a failed resolve both end as an empty path and share the error below.
    const auto path = io::IsSafeName(name) ? io::DataFolder::Resolve(name) : std::nullopt;
    if (!path || !WritePicture(*path)) {
        engine::Log::Error("Share: cannot write the screenshot ", io::QuotedForLog(name));
        return false;
    }
    if (!desktop) {
        engine::Log::Info("Share (stand-in): ", path->string());
        Shares().push_back({*path, message, subject});
        return true;
    }
    // A clipboard failure costs only the message: the picture is still opened and the share still
    // counts as done.
    if (SDL_SetClipboardText(message.c_str()) != 0) engine::Log::Warning("Share: clipboard: ", SDL_GetError());
    OpenWithDesktop(*path);
    return true;
}

void ShareSheet::UseDesktop(bool on) { desktop = on; }

const std::vector<SharedScreenshot>& ShareSheet::Recorded() { return Shares(); }

void ShareSheet::Reset() {
    desktop = false;
    Shares().clear();
}

}  // namespace device
