/*
 * Starts the chosen animation whenever the element is enabled and finishes it when the element is
 * disabled. The running_ tween is shared by all styles, so each start or hide first completes the
 * previous one. With resetScale, a hide stores the scale and a later show restores it.
 */
#include "presentation/UIAnimController.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Wait.h"
#include "platform/ui/TweenFactories.h"

void UIAnimController::OnEnable() {
    // Popup is left out because it sets its own start scale; until popupDelay has passed, a
    // collapsed pop-up stays at scale 0.
    if (collapsed_ && thisAnimStyle != AnimationStyle::Popup) gameObject().rect.localScale = shownScale_;
    collapsed_ = false;
    Animate();
}

void UIAnimController::OnDisable() {
    // Completing comes first, so that shownScale_ records a finished scale and not one from
    // mid-tween.
    CompleteRunning();
    if (!resetScale) return;
    shownScale_ = gameObject().rect.localScale;
    gameObject().rect.localScale = {0, 0, 0};
    collapsed_ = true;
}

void UIAnimController::CompleteRunning() {
    if (running_) running_->Kill(true);
    running_.reset();
}

void UIAnimController::Animate() {
    CompleteRunning();
    engine::GameObject& element = gameObject();
    switch (thisAnimStyle) {
    case AnimationStyle::Popup:
        StartCoroutine(Popup());
        break;
    case AnimationStyle::PunchAnim:
        running_ = ui::DoPunchScale(element, {0.5f, 0.5f, 0.5f}, 0.25f, 10, 1);
        break;
    case AnimationStyle::JumpAnim:
        running_ = ui::DoJumpAnchorPos(element, element.rect.anchoredPosition + engine::Vec2{0, jumpOffset}, jumpForce,
                                       numOfJumps, jumpDuration, snapping);
        break;
    }
}

engine::Routine UIAnimController::Popup() {
    co_await engine::WaitForSeconds(popupDelay);
    const float from = chatBoxMinimizeValue;
    gameObject().rect.localScale = {from, from, from};
    const float to = chatBoxMaximizeValue;
    running_ = ui::DoScale(gameObject(), {to, to, to}, timeDuration);
}
