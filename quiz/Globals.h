#pragma once
// The game-wide flags: whether the main game runs on this device, and the general countdown length.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Globals : public engine::Component {
public:
    // The kind of a way point on the game screen's map.
    enum class WayPointType { NONE = 0, INTERNAL = 1, CHECKPOINT = 2, FINISH = 3 };

    static engine::Ref<Globals> Instance;  // a second copy removes only itself

    bool isGameStarted = false;
    int generalGameTimeMinutes = 15;

    void Awake() override;
};
