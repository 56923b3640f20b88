#pragma once
// Base of the widgets a player presses or types into. The event system calls these hooks; a widget
// that is not interactable (itself, or through a canvas group above it) ignores presses. While the
// pointer holds it down, the graphic on its object is tinted by pressedTint; while it is enabled but not
// interactable, by disabledTint (its captions, on child objects, keep their colour and stay legible on the
// faded body). A switched-off widget keeps its look: the game uses that for a moment's pause.
#include "platform/engine/Component.h"
#include "platform/media/Color.h"

namespace ui {

class Selectable : public engine::Component {
public:
    bool interactable = true;
    media::Color pressedTint{0.72f, 0.72f, 0.72f, 1};
    media::Color disabledTint{1, 1, 1, 0.5f};

    // Active and enabled, its own flag set, and every canvas group above allowing interaction.
    bool IsInteractable() const;
    // What the graphic on its object is drawn multiplied by for the widget's state: disabledTint while it
    // is enabled and refuses presses, else white.
    media::Color LookTint() const;

    virtual void OnPointerClick() {}
    virtual void OnSubmit() {}    // Return while selected
    virtual void OnSelect() {}    // became the event system's selected object
    virtual void OnDeselect() {}  // stopped being it
    // Called by the event system as the pointer goes down on the widget and up again.
    void SetPressed(bool pressed);
};

}  // namespace ui
