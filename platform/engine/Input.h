#pragma once
// Keys pressed in the current frame, for components that test a key every frame.
#include <cstdint>

namespace engine {

enum class KeyCode { Escape, Return, Backspace, Tab };

class Input {
public:
    // True in the frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    // Called by the input layer (window or scripted input) when a key goes down.
    static void PressKey(KeyCode key);
    // Forgets every press (a new main loop counts its frames from 0 again).
    static void Reset();
};

}  // namespace engine
