/*
 * A press and a release each cancel the other's unread flag, so a tap that starts and ends between
 * two polls reports only its release.
 */
#include "presentation/ButtonState.h"

#include <utility>

bool ButtonState::isDown() { return std::exchange(_isDown, false); }

bool ButtonState::isUp() { return std::exchange(_isUp, false); }

void ButtonState::OnPointerDown(const ui::PointerEventData&) {
    _isUp = false;
    _isPressed = true;
    _isDown = true;
}

void ButtonState::OnPointerUp(const ui::PointerEventData&) {
    _isUp = true;
    _isPressed = false;
    _isDown = false;
}
