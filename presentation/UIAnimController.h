#pragma once
// Plays an entrance animation on its element each time it is shown: a pop-up scale, a scale punch or
// a jump. A running animation is completed when the element is hidden or shown again, so a panel
// never keeps a half-punched scale or a half-jumped position.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Tween.h"

class UIAnimController : public engine::Component {
public:
    enum class AnimationStyle { Popup = 0, PunchAnim = 1, JumpAnim = 2 };

    // Scene data.
    AnimationStyle thisAnimStyle = AnimationStyle::Popup;
    float chatBoxMinimizeValue = 0.35f;  // start scale of the pop-up
    float chatBoxMaximizeValue = 1;      // end scale of the pop-up
    float timeDuration = 0.35f;          // pop-up seconds
    float popupDelay = 0;                // seconds before the pop-up starts
    float jumpOffset = 50;               // how far above its start the jump ends
    float jumpForce = 50;                // jump height
    int numOfJumps = 3;
    float jumpDuration = 2;
    bool resetScale = false;             // collapse to scale 0 while hidden

    void OnEnable() override;
    void OnDisable() override;
    void Animate();

private:
    engine::Routine Popup();
    void CompleteRunning();

    bool snapping = true;
    std::shared_ptr<ui::Tween> running_;
    engine::Vec3 shownScale_{1, 1, 1};  // the scale before a collapse
    bool collapsed_ = false;
};
