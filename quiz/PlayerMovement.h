#pragma once
// Shows the player's interface controls when the game scene starts.
#include "platform/engine/GameObject.h"

class PlayerMovement : public engine::Component {
public:
    engine::Ref<engine::GameObject> playerUIControls;  // set in the scene, may be none

    void Start() override;
};
