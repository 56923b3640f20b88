/*
 * Ends or moves text entry according to how long and where the user presses outside the edited
 * field. FocusInput puts the overlay objects beside the field, sizes them through MatchOther and
 * orders them below it. A press is timed from StartCountTouchTime; TapOnCloseArea or
 * CloseKeyboardBtn then uses that time and resets it once it has acted. The methods share
 * curInputField, startTime and the two overlay references, and the press must be started before a
 * tap can have any effect.
 */
#include "presentation/WebGLInputCtrl.h"

#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

engine::Event<WebGLInputCtrl::CloseKeyboard> WebGLInputCtrl::OnCloseKeyboard;
engine::Ref<WebGLInputCtrl> WebGLInputCtrl::Instance;

void WebGLInputCtrl::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance);
    MakeMissingOverlay();
}

// Called again at each focus because FocusInput moves these objects under the field's parent, and
// they are destroyed along with it. A reference to a destroyed object tests false, so only what is
// gone is rebuilt.
void WebGLInputCtrl::MakeMissingOverlay() {
    if (!fuseImgForUnfocusBg_GO) {
        auto* image = engine::GameObject::Create("FuseImgForUnfocusBg", &gameObject());
        auto* picture = image->AddComponent<ui::Image>();
        picture->color.a = 0.001f;  // nearly clear, still hit by the pointer
        picture->raycastTarget = true;
        image->SetActive(false);
        fuseImgForUnfocusBg_GO = image;
    }
    if (!closeKeyboardBtnGO && closeKeyboardBtnTemplate) {
        auto* area = engine::Instantiate(*closeKeyboardBtnTemplate, &gameObject());
        area->SetActive(false);
        closeKeyboardBtnGO = area;
    }
}

void WebGLInputCtrl::SetIsMobileDevice(const std::string& isMobile) {
    if (isMobile.empty()) return;
    isMobileDevice = isMobile == "true";
    engine::Log::Info("SetIsMobileDevice: ", isMobileDevice ? "True" : "False");
}

void WebGLInputCtrl::FocusInput(ui::InputField* inField) {
    if (!inField) return;
    engine::GameObject& field = inField->gameObject();
    engine::Log::Info("FocusInput: ", field.name);
    curInputField = inField;
    MakeMissingOverlay();
    for (const auto& part : {closeKeyboardBtnGO, fuseImgForUnfocusBg_GO})
        if (part) part->SetParent(field.parent());
    // Needs curInputField and the new parents in place, since it sizes the overlay from the field
    // and its canvas.
    SetActiveCloseKeyboardBtn(true);
    // Drawn and hit from the top: the field, the image right below it, the close area below both.
    for (const auto& part : {closeKeyboardBtnGO, fuseImgForUnfocusBg_GO})
        if (part) part->SetAsLastSibling();
    field.SetAsLastSibling();
}

void WebGLInputCtrl::SetActiveCloseKeyboardBtn(bool setActive) {
    if (closeKeyboardBtnGO) closeKeyboardBtnGO->SetActive(setActive);
    if (curInputField) {
        const engine::GameObject& field = curInputField->gameObject();
        if (closeKeyboardBtnGO) {
            // Reset first because MatchOther does not set the scale when the other object is a
            // canvas.
            closeKeyboardBtnGO->rect.localScale = {1, 1, 1};
            if (ui::Canvas* canvas = ui::Canvas::RootCanvasOf(field)) MatchOther(*closeKeyboardBtnGO, canvas->gameObject());
        }
        if (fuseImgForUnfocusBg_GO) {
            fuseImgForUnfocusBg_GO->rect.localScale = {1, 1, 1};
            fuseImgForUnfocusBg_GO->SetActive(setActive);
            MatchOther(*fuseImgForUnfocusBg_GO, field);
        }
    }
    engine::Log::Info("SetActiveCloseKeyboardBtn");
}

// Moves the pivot point of `rt` onto that of `other`, then gives it the same size and pivot, so
// that both rectangles coincide.
void WebGLInputCtrl::MatchOther(engine::GameObject& rt, const engine::GameObject& other) {
    ui::SetWorldPivot(rt, ui::WorldPivot(other));
    // The close area already sits below the canvas and inherits its scale; copying it would apply
    // it twice.
    if (!other.GetComponent<ui::Canvas>()) rt.rect.localScale = other.rect.localScale;
    const engine::Rect size = ui::LocalRect(other);
    ui::SetSizeWithCurrentAnchors(rt, {size.width, size.height});
    rt.rect.pivot = other.rect.pivot;
    engine::Log::Info("MatchOther");
}

void WebGLInputCtrl::StartCountTouchTime() { startTime = engine::Time::realtimeSinceStartup(); }

// With the limit of 0.5, a press at 12.0 s is short at 12.3 s but no longer at 12.5 s. A hidden or
// absent close area gives false.
bool WebGLInputCtrl::IsShortTap() const {
    return closeKeyboardBtnGO && closeKeyboardBtnGO->activeSelf() && startTime != 0 &&
           engine::Time::realtimeSinceStartup() - startTime < kShortTapSeconds;
}

void WebGLInputCtrl::CloseKeyboardBtn() {
    if (!IsShortTap()) return;
    SetActiveCloseKeyboardBtn(false);
    // The selection is cleared only if it is still the edited field, so another object selected
    // meanwhile keeps it.
    if (auto* events = ui::EventSystem::Instance.get();
        events && curInputField && events->currentSelected() == &curInputField->gameObject())
        events->SetSelectedGameObject(nullptr);
    if (curInputField) curInputField->DeactivateInputField();
    OnCloseKeyboard.Raise();
    // Uses up the press: a second call without a new one does nothing.
    startTime = 0;
}

ui::InputField* WebGLInputCtrl::OtherFieldAt(engine::Vec2 canvasPoint) const {
    ui::Canvas* canvas = curInputField ? ui::Canvas::RootCanvasOf(curInputField->gameObject()) : nullptr;
    if (!canvas) return nullptr;
    for (ui::InputField* field : canvas->gameObject().GetComponentsInChildren<ui::InputField>())
        if (field != curInputField.get() && field->IsInteractable() && ui::WorldRect(field->gameObject()).Contains(canvasPoint))
            return field;
    return nullptr;
}

// startTime is left alone on the closing path, because CloseKeyboardBtn tests the same press
// again.
void WebGLInputCtrl::TapOnCloseArea(engine::Vec2 canvasPoint) {
    ui::InputField* other = IsShortTap() ? OtherFieldAt(canvasPoint) : nullptr;
    auto* events = ui::EventSystem::Instance.get();
    if (!other || !events) {
        CloseKeyboardBtn();
        return;
    }
    // The press is used up here too, but OnCloseKeyboard is not raised, so the keyboard stays for
    // the other field.
    startTime = 0;
    events->Click(other->gameObject());
}
