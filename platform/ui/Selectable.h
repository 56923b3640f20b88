#pragma once
// Base of the widgets a player presses or types into. The event system calls these hooks; a widget
// that is not interactable (itself, or through a canvas group above it) ignores presses. While the
// pointer holds it down, the graphic on its object is tinted by pressedTint.
#include "platform/engine/Component.h"
#include "platform/media/Color.h"

namespace ui {

class Selectable : public engine::Component {
public:
    bool interactable = true;
    media::Color pressedTint{0.72f, 0.72f, 0.72f, 1};

    // Active and enabled, its own flag set, and every canvas group above allowing interaction.
    bool IsInteractable() const;

    virtual void OnPointerClick() {}
    virtual void OnSubmit() {}    // Return while selected
    virtual void OnSelect() {}    // became the event system's selected object
    virtual void OnDeselect() {}  // stopped being it
    // Called by the event system as the pointer goes down on the widget and up again.
    void SetPressed(bool pressed);
};

}  // namespace ui
