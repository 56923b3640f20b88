#pragma once
// Whether the device may let its screen sleep (dim, lock, start the screen saver) while the game runs.
// The backend that shows the game applies the setting through the hook it installs (a window turns
// the desktop's screen saver off and on); headless there is no screen, and the setting is only kept.
// Each change is logged.
#include <functional>

namespace device {

class SleepSetting {
public:
    static bool screenKeptAwake();
    // Keeps the screen from sleeping, or lets it sleep again.
    static void KeepScreenAwake(bool awake);
    // Installed by the backend: called with the setting now, and on every change. Null removes it.
    static void SetApplyHook(std::function<void(bool awake)> apply);

    // Back to the start-up default (the screen may sleep, no hook).
    static void Reset();
};

}  // namespace device
