#pragma once
// Shares a screenshot with a message. The screen is drawn once offscreen at the screen's size and written as a
// PNG in the data folder (through a temp file and a rename, so the opener never sees half a picture). On the
// desktop the message goes to the clipboard and the picture is opened with the desktop's opener (`xdg-open`,
// started directly, no shell); headless, a stand-in records the share instead.
//   device::ShareSheet::ShareScreenshot("OneStepScreenshot", "My result", "");
#include <filesystem>
#include <string>
#include <vector>

namespace device {

struct SharedScreenshot {
    std::filesystem::path picture;
    std::string message;
    std::string subject;
};

class ShareSheet {
public:
    // Captures the screen into <data folder>/<fileName>.png and shares it; false (logged) when the picture
    // could not be made or written, or `fileName` is not a safe file name.
    static bool ShareScreenshot(const std::string& fileName, const std::string& message, const std::string& subject);

    // Desktop hand-over on or off (off: the stand-in). The app turns it on when it shows a window.
    static void UseDesktop(bool on);
    // The shares the stand-in recorded, oldest first; Reset forgets them and turns the desktop off.
    static const std::vector<SharedScreenshot>& Recorded();
    static void Reset();
};

}  // namespace device
