#include "platform/engine/Input.h"

#include <array>

#include "platform/engine/MainLoop.h"

namespace engine {
namespace {
// The frame in which each key last went down; forgotten when a new main loop starts.
std::array<int64_t, 4> pressedInFrame{-1, -1, -1, -1};
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    return MainLoop::HasCurrent() && pressedInFrame[static_cast<size_t>(key)] == MainLoop::Current().time().frameCount;
}

void Input::PressKey(KeyCode key) {
    if (MainLoop::HasCurrent()) pressedInFrame[static_cast<size_t>(key)] = MainLoop::Current().time().frameCount;
}

void Input::Reset() { pressedInFrame.fill(-1); }

}  // namespace engine
