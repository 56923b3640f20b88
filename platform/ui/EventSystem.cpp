/*
 * Routes pointer, key and text input to interface objects through two pieces of state: the
 * selected object and the objects caught by a press. A raycast finds what lies under a point, and
 * walks up its parents find who reacts. PointerDown records those targets, and PointerDrag and
 * PointerUp use them without a new raycast, while PointerClick raycasts for itself. PointerClick
 * and Click meet in Press, which selects the target before calling its click handlers. Submitting,
 * erasing and typed text go to the selection.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/engine/SingleInstance.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"

namespace ui {
namespace {

bool IsRaycastTarget(const engine::GameObject& object, engine::Vec2 point) {
    const auto* graphic = object.GetComponent<Graphic>();
    return graphic && graphic->raycastTarget && graphic->isActiveAndEnabled() &&
           CanvasGroup::AllowsRaycasts(object) && WorldRect(object).Contains(point);
}

// The top-most target in an active branch: children draw over their parent, later ones over earlier. A
// scroll view's content is hit only inside the view, where it is drawn.
engine::GameObject* TopTargetIn(engine::GameObject& object, engine::Vec2 point) {
    const auto* scroll = object.GetComponent<ScrollRect>();
    if (scroll && scroll->isActiveAndEnabled() && !WorldRect(object).Contains(point)) return nullptr;
    for (auto child = object.children().rbegin(); child != object.children().rend(); ++child)
        if ((*child)->activeSelf() && !(*child)->IsDestroyed())
            if (auto* hit = TopTargetIn(**child, point)) return hit;
    return IsRaycastTarget(object, point) ? &object : nullptr;
}

// Lets a click on a label inside a button count for the button. A disabled component is passed
// over, but one that is merely not interactable is still returned, so callers test that themselves
// and the click does not fall through to a parent.
Selectable* SelectableAtOrAbove(engine::GameObject& object) {
    for (engine::GameObject* at = &object; at; at = at->parent())
        if (auto* selectable = at->GetComponent<Selectable>(); selectable && selectable->isActiveAndEnabled())
            return selectable;
    return nullptr;
}

// The nearest object at or above `object` with an enabled component of handler kind H.
template <class H>
engine::GameObject* HandlerAtOrAbove(engine::GameObject* object) {
    for (engine::GameObject* at = object; at; at = at->parent())
        for (const auto& component : at->components())
            if (component->isActiveAndEnabled() && dynamic_cast<H*>(component.get())) return at;
    return nullptr;
}

// Calls `call` on every enabled handler of kind H on the object; one may destroy another meanwhile.
template <class H, class Call>
void ForEachHandler(engine::GameObject* object, Call call) {
    if (!object) return;
    // Gathered as Refs before the first call, so a handler that adds or removes components does
    // not disturb the walk over the object's list; each is tested again just before its own call.
    std::vector<engine::Ref<engine::Component>> handlers;
    for (const auto& component : object->components())
        if (dynamic_cast<H*>(component.get())) handlers.emplace_back(component.get());
    for (const auto& handler : handlers)
        if (handler && handler->isActiveAndEnabled()) call(*dynamic_cast<H*>(handler.get()));
}

}  // namespace

engine::Ref<EventSystem> EventSystem::Instance;

void EventSystem::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void EventSystem::SetSelectedGameObject(engine::GameObject* object) {
    if (selected_.get() == object) return;
    // The selection changes before the callbacks run, so a nested call wins: if A is selected, B
    // is asked for and A's OnDeselect selects C, the inner call finishes with C and B gets no
    // OnSelect from the check below.
    const engine::Ref<engine::GameObject> previous = selected_;
    selected_ = object;
    if (previous)
        if (auto* selectable = previous->GetComponent<Selectable>()) selectable->OnDeselect();
    if (object && selected_.get() == object)
        if (auto* selectable = object->GetComponent<Selectable>()) selectable->OnSelect();
}

engine::GameObject* EventSystem::Raycast(engine::Vec2 canvasPoint) const {
    const auto canvases = Canvas::RootCanvasesInDrawOrder();
    // Drawing order backwards, so the canvas drawn last is asked first and its hit hides the
    // canvases beneath.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas)
        if (auto* hit = TopTargetIn((*canvas)->gameObject(), canvasPoint)) return hit;
    return nullptr;
}

engine::GameObject* EventSystem::PointerClick(engine::Vec2 canvasPoint, engine::Vec2 screenPoint) {
    engine::GameObject* hit = Raycast(canvasPoint);
    Selectable* target = hit ? SelectableAtOrAbove(*hit) : nullptr;
    if (!target || !target->IsInteractable()) {
        // A click on empty space or on a control that is not interactable still clears the
        // selection, which ends with OnDeselect on the old one.
        SetSelectedGameObject(nullptr);
        return nullptr;
    }
    Press(*target, {canvasPoint, screenPoint});
    return &target->gameObject();
}

void EventSystem::PointerDown(const PointerEventData& event) {
    engine::GameObject* hit = Raycast(event.position);
    // The two searches are separate and may end on different objects: a child can take the press
    // while a parent further up gets the drags.
    pressed_ = HandlerAtOrAbove<PointerDownHandler>(hit);
    dragged_ = HandlerAtOrAbove<DragHandler>(hit);
    // A second press without a release in between lets go of the earlier control, which would
    // otherwise stay in its pressed state.
    if (held_) held_->SetPressed(false);
    held_ = hit ? SelectableAtOrAbove(*hit) : nullptr;
    if (held_ && !held_->IsInteractable()) held_ = nullptr;
    if (held_) held_->SetPressed(true);
    ForEachHandler<PointerDownHandler>(pressed_.get(), [&](PointerDownHandler& h) { h.OnPointerDown(event); });
}

void EventSystem::PointerDrag(const PointerEventData& event) {
    ForEachHandler<DragHandler>(dragged_.get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void EventSystem::PointerUp(const PointerEventData& event) {
    // Copied out before the fields are cleared, so a handler that starts a new press does not have
    // it wiped afterwards. The release goes to the object that took the press, wherever the
    // pointer is now.
    const engine::Ref<engine::GameObject> released = pressed_;
    pressed_ = nullptr;
    dragged_ = nullptr;
    if (held_) held_->SetPressed(false);
    held_ = nullptr;
    ForEachHandler<PointerUpHandler>(released.get(), [&](PointerUpHandler& h) { h.OnPointerUp(event); });
}

bool EventSystem::Click(engine::GameObject& object) {
    // No raycast is made here, so an object covered by another can still be clicked this way.
    if (!object.activeInHierarchy() || !CanvasGroup::AllowsRaycasts(object)) return false;
    Selectable* target = SelectableAtOrAbove(object);
    if (!target || !target->IsInteractable()) return false;
    const engine::Vec2 centre = WorldRect(object).center();
    // The point is the centre of the object passed in, which may be a child of the control being
    // pressed; there is no screen point to give.
    Press(*target, {centre, {}});
    return true;
}

void EventSystem::Press(Selectable& target, const PointerEventData& event) {
    // Selecting runs OnDeselect and OnSelect, and OnPointerClick runs listeners; either may
    // destroy the target, so both handles are Refs tested before use.
    const engine::Ref<Selectable> pressed = &target;
    const engine::Ref<engine::GameObject> object = &target.gameObject();
    SetSelectedGameObject(object.get());
    if (pressed) pressed->OnPointerClick();
    ForEachHandler<PointerClickHandler>(object.get(), [&](PointerClickHandler& h) { h.OnPointerClicked(event); });
}

InputField* EventSystem::FocusedField() const {
    auto* field = selected_ ? selected_->GetComponent<InputField>() : nullptr;
    return field && field->isActiveAndEnabled() && field->isFocused() ? field : nullptr;
}

void EventSystem::FocusNextField() {
    std::vector<InputField*> fields;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        for (InputField* field : canvas->gameObject().GetComponentsInChildren<InputField>())
            if (field->IsInteractable() && CanvasGroup::AllowsRaycasts(field->gameObject())) fields.push_back(field);
    if (fields.empty()) return;
    const auto current = std::find(fields.begin(), fields.end(), FocusedField());
    // Without a focused field the search gives end() and Tab starts at the first field; from the
    // last it wraps to the first. Testing for end() first keeps the + 1 in range.
    const auto next = current == fields.end() || current + 1 == fields.end() ? fields.begin() : current + 1;
    (*next)->ActivateInputField();
}

void EventSystem::KeyDown(Key key) {
    // Recorded before the switch, so the key press is registered even when nothing selected takes
    // it.
    engine::Input::PressKey(key);
    switch (key) {
        case Key::Escape:
            // Escape drops the selection only while a field has focus; a selected button stays
            // selected.
            if (FocusedField()) SetSelectedGameObject(nullptr);
            break;
        case Key::Return:
            if (auto* selectable = selected_ ? selected_->GetComponent<Selectable>() : nullptr;
                selectable && selectable->IsInteractable())
                selectable->OnSubmit();
            break;
        case Key::Backspace:
            if (auto* field = FocusedField()) field->Backspace();
            break;
        case Key::Tab:
            FocusNextField();
            break;
    }
}

void EventSystem::TextInput(std::string_view utf8) {
    if (auto* field = FocusedField()) field->AppendText(utf8);
}

}  // namespace ui
