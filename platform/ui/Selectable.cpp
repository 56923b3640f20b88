/*
 * Decides whether a widget takes presses and how its graphic is tinted: the disabled look is
 * computed on request, the pressed one stored on the graphic.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace ui {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

media::Color Selectable::LookTint() const {
    // IsInteractable is false for a switched-off widget too, so the first test keeps that one
    // white.
    return !isActiveAndEnabled() || IsInteractable() ? media::Color::white : disabledTint;
}

void Selectable::SetPressed(bool pressed) {
    if (auto* graphic = gameObject().GetComponent<Graphic>()) graphic->stateTint = pressed ? pressedTint : media::Color::white;
}

}  // namespace ui
