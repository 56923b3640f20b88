#pragma once
// The bonus panel: the fortune wheel with its twelve segments, the spin control and coins, and the
// wheel-player form over it.
#include "platform/engine/GameObject.h"

class FortuneWheelManager;
class Registration;

namespace scenes {

struct BonusWheelScreen {
    engine::GameObject* panel = nullptr;
    FortuneWheelManager* wheel = nullptr;
    Registration* form = nullptr;
};

// Builds the panel (hidden) under `canvas`, with its components.
BonusWheelScreen BuildBonusWheel(engine::GameObject& canvas);

}  // namespace scenes
