#pragma once
// Routes the player's input to the interface: pointer clicks at canvas points, scripted clicks on
// named objects, keys and typed text. Tracks the selected object, which input fields take as focus.
//
// A click goes to the top-most raycast target under the point: canvases from the highest sorting
// order down, and within a canvas later siblings before earlier ones and children before their parent.
// A target counts only if it is active, its Graphic is enabled with raycastTarget set, and every
// canvas group above it blocks raycasts. The click then reaches the nearest Button, Toggle or
// InputField at or above the target (a label clicks its button); a click that reaches no
// interactable widget clears the selection. A press, its drags and its release go to the pointer
// handlers (PointerHandlers.h) above the target pressed, and an interactable widget pressed shows as
// pressed until the release; the backend sends the click after the release.
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/ui/PointerHandlers.h"

namespace ui {

class InputField;
class Selectable;

using Key = engine::KeyCode;

class EventSystem : public engine::Component {
public:
    static engine::Ref<EventSystem> Instance;  // a second event system removes itself

    void Awake() override;

    engine::GameObject* currentSelected() const { return selected_.get(); }
    // Moves the selection: the old widget is told first (a focused input field ends its edit).
    void SetSelectedGameObject(engine::GameObject* object);

    // The top-most raycast target at a canvas point, or nullptr.
    engine::GameObject* Raycast(engine::Vec2 canvasPoint) const;
    // Clicks at a canvas point; returns the widget's object that took the click, or nullptr.
    engine::GameObject* PointerClick(engine::Vec2 canvasPoint, engine::Vec2 screenPoint = {});
    // A press at a point: its down handler hears it, and its drag handler every drag until the release,
    // which goes to the same down object's up handler wherever the pointer is by then.
    void PointerDown(const PointerEventData& event);
    void PointerDrag(const PointerEventData& event);
    void PointerUp(const PointerEventData& event);
    // Clicks an object directly, as scripted input does. False, with no effect, when the object or an
    // ancestor is inactive, a canvas group above lets clicks through, or no interactable widget is
    // at or above it.
    bool Click(engine::GameObject& object);

    // Escape ends the focused field's edit; Return submits the selected widget; Backspace erases in
    // the focused field; Tab focuses the next input field in drawing order.
    void KeyDown(Key key);
    // Typed text for the focused input field.
    void TextInput(std::string_view utf8);

private:
    InputField* FocusedField() const;
    void FocusNextField();
    void Press(Selectable& target, const PointerEventData& event);

    engine::Ref<engine::GameObject> selected_;
    engine::Ref<engine::GameObject> pressed_;  // the object whose down handler took the press
    engine::Ref<engine::GameObject> dragged_;  // the object whose drag handler follows it
    engine::Ref<Selectable> held_;             // the widget shown pressed
};

}  // namespace ui
