/*
 * Keeps one process-wide flag and the hook that applies it, both in a State built on first use.
 * KeepScreenAwake logs and calls the hook only when the flag changes.
 */
#include "platform/device/SleepSetting.h"

#include "platform/engine/Log.h"

namespace device {
namespace {

struct State {
    bool awake = false;
    std::function<void(bool)> apply;
};

State& Now() {
    static State state;
    return state;
}

}  // namespace

bool SleepSetting::screenKeptAwake() { return Now().awake; }

void SleepSetting::KeepScreenAwake(bool awake) {
    State& state = Now();
    const bool changed = state.awake != awake;
    state.awake = awake;
    if (!changed) return;
    engine::Log::Info(awake ? "Device: the screen is kept awake" : "Device: the screen may sleep",
                      state.apply ? "" : " (no screen to apply it to)");
    if (state.apply) state.apply(awake);
}

void SleepSetting::SetApplyHook(std::function<void(bool)> apply) {
    State& state = Now();
    state.apply = std::move(apply);
    // Passes on the current flag at once, so a hook installed after KeepScreenAwake(true) still
    // receives true.
    if (state.apply) state.apply(state.awake);
}

// Drops the hook without calling it.
void SleepSetting::Reset() { Now() = State{}; }

}  // namespace device
