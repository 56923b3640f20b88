/*
 * Turns clicks and submits into onClick calls behind one interactability check.
 */
#include "platform/ui/Button.h"

namespace ui {

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace ui
