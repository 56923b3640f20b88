/*
 * Tweens the target to its shown or hidden anchor position; ShowHideSubMenu repeats Start's
 * fallback, so it also works before Start has run.
 */
#include "content/SubMenuButtonMover.h"

#include "platform/ui/TweenFactories.h"

void SubMenuButtonMover::Start() {
    if (!objToMove) objToMove = &gameObject();
}

void SubMenuButtonMover::ShowHideSubMenu(bool activeStatus) {
    engine::GameObject& target = objToMove ? *objToMove : gameObject();
    ui::DoAnchorPos(target, activeStatus ? SubMenuViewUIPos : SubMenuHideUIPos, duration);
}
