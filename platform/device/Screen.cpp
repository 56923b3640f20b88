/*
 * Keeps the screen's shape in one process-wide record. SetSize and ReportOrientation compare with
 * the stored value first, so repeating a value raises nothing, and they store before raising, so
 * listeners read the new state. The render ratio goes its own way: a change to it reaches the
 * installed hook and not the listeners.
 */
#include "platform/device/Screen.h"

namespace device {
namespace {

struct State {
    int width = 1080;
    int height = 1920;
    ScreenOrientation reported = ScreenOrientation::Unknown;
    float renderRatio = 1;
    std::function<void(float)> applyRenderRatio;
    engine::ListenerList<void()> changed;
};

State& Now() {
    static State state;
    return state;
}

}  // namespace

int Screen::width() { return Now().width; }
int Screen::height() { return Now().height; }

ScreenOrientation Screen::orientation() {
    if (Now().reported != ScreenOrientation::Unknown) return Now().reported;
    // The shape cannot tell which way the device was turned, so landscape is given as
    // LandscapeLeft: 1080 by 1920 is Portrait, 1000 by 1000 is LandscapeLeft.
    return IsLandscape() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

bool Screen::IsLandscape() {
    const ScreenOrientation reported = Now().reported;
    if (reported == ScreenOrientation::LandscapeLeft || reported == ScreenOrientation::LandscapeRight) return true;
    if (reported != ScreenOrientation::Unknown) return false;
    return Now().width >= Now().height;
}

bool Screen::HasReportedOrientation() { return Now().reported != ScreenOrientation::Unknown; }

void Screen::SetSize(int width, int height) {
    State& state = Now();
    if (state.width == width && state.height == height) return;
    state.width = width;
    state.height = height;
    // Coming back from a minimised window does raise: the stored zero size differs from the
    // restored one, even if that equals the size before.
    if (width > 0 && height > 0) state.changed.Raise();
}

void Screen::ReportOrientation(ScreenOrientation orientation) {
    if (Now().reported == orientation) return;
    Now().reported = orientation;
    Now().changed.Raise();
}

engine::ListenerList<void()>& Screen::onChanged() { return Now().changed; }

float Screen::renderRatio() { return Now().renderRatio; }

void Screen::ScaleRenderRatio(float factor) {
    // Written as a negation so that NaN is refused along with zero and negative factors.
    if (!(factor > 0)) return;
    State& state = Now();
    state.renderRatio *= factor;
    // The hook gets the accumulated ratio and not the factor: 0.5 applied twice hands it 0.5, then
    // 0.25.
    if (state.applyRenderRatio) state.applyRenderRatio(state.renderRatio);
}

void Screen::SetRenderRatioHook(std::function<void(float)> apply) { Now().applyRenderRatio = std::move(apply); }

// Replacing the whole record also drops the render ratio hook, so a backend has to install it
// again.
void Screen::Reset() { Now() = State{}; }

const char* ToString(ScreenOrientation orientation) {
    switch (orientation) {
        case ScreenOrientation::Portrait: return "Portrait";
        case ScreenOrientation::PortraitUpsideDown: return "PortraitUpsideDown";
        case ScreenOrientation::LandscapeLeft: return "LandscapeLeft";
        case ScreenOrientation::LandscapeRight: return "LandscapeRight";
        case ScreenOrientation::Unknown: break;
    }
    return "Unknown";
}

}  // namespace device
