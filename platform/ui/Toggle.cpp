/*
 * Presses pass the interactability check in Flip; SetIsOn skips it and stores the state before
 * raising the event.
 */
#include "platform/ui/Toggle.h"

namespace ui {

void Toggle::SetIsOn(bool on) {
    if (on == isOn) return;
    isOn = on;
    onValueChanged.Raise(isOn);
}

void Toggle::Flip() {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace ui
