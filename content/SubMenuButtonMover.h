#pragma once
// One button of the settings sub-menu: slides between its hidden and its shown position.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

class SubMenuButtonMover : public engine::Component {
public:
    engine::Ref<engine::GameObject> objToMove;  // scene data; unset: this component's own object
    engine::Vec2 SubMenuHideUIPos, SubMenuViewUIPos;
    float duration = 0.4f;

    void Start() override;
    void ShowHideSubMenu(bool activeStatus);
};
