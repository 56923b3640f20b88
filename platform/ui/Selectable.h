#pragma once
// Base of the widgets a player presses or types into. The event system calls these hooks; a widget
// that is not interactable (itself, or through a canvas group above it) ignores presses.
#include "platform/engine/Component.h"

namespace ui {

class Selectable : public engine::Component {
public:
    bool interactable = true;

    // Active and enabled, its own flag set, and every canvas group above allowing interaction.
    bool IsInteractable() const;

    virtual void OnPointerClick() {}
    virtual void OnSubmit() {}    // Return while selected
    virtual void OnSelect() {}    // became the event system's selected object
    virtual void OnDeselect() {}  // stopped being it
};

}  // namespace ui
