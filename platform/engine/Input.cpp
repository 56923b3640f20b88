#include "platform/engine/Input.h"

#include <array>

#include "platform/engine/MainLoop.h"

namespace engine {
namespace {
std::array<int64_t, 4> pressedInFrame{-1, -1, -1, -1};
}

bool Input::GetKeyDown(KeyCode key) {
    return MainLoop::HasCurrent() && pressedInFrame[static_cast<size_t>(key)] == MainLoop::Current().time().frameCount;
}

void Input::PressKey(KeyCode key) {
    if (MainLoop::HasCurrent()) pressedInFrame[static_cast<size_t>(key)] = MainLoop::Current().time().frameCount;
}

}  // namespace engine
