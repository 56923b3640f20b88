#pragma once
// The input overlay of text entry on touch screens. While a field is edited, a close area covers the
// field's canvas under the field and a nearly transparent image covers the field itself, so that a
// short tap anywhere else (shorter than kShortTapSeconds of wall-clock time) ends the edit: the overlay
// hides, the field is deselected and OnCloseKeyboard closes the on-screen keyboard. A press held longer
// (a drag, a scroll) closes nothing. A short tap that lands on another field of the canvas moves the
// edit to that field instead, as a tap on it would, and the keyboard stays. The overlay objects are
// made again when the parent they were moved under is gone.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"

class WebGLInputCtrl : public engine::Component {
public:
    static constexpr float kShortTapSeconds = 0.5f;
    using CloseKeyboard = void();
    static engine::Event<CloseKeyboard> OnCloseKeyboard;
    static engine::Ref<WebGLInputCtrl> Instance;

    bool isMobileDevice = false;
    engine::Ref<engine::GameObject> closeKeyboardBtnTemplate;  // scene data: the close area
    engine::Ref<engine::GameObject> closeKeyboardBtnGO;
    engine::Ref<engine::GameObject> fuseImgForUnfocusBg_GO;
    float startTime = 0;  // wall-clock seconds of the last press on the close area; 0: none
    engine::Ref<ui::InputField> curInputField;

    void Awake() override;

    // The page's report: an empty text changes nothing, otherwise the flag is true exactly for "true".
    void SetIsMobileDevice(const std::string& isMobile);
    bool Is_MobileDevice() const { return isMobileDevice; }

    void FocusInput(ui::InputField* inField);
    void SetActiveCloseKeyboardBtn(bool setActive);
    static void MatchOther(engine::GameObject& rt, const engine::GameObject& other);
    void StartCountTouchTime();
    void CloseKeyboardBtn();
    // A short tap on the close area at `canvasPoint`: on another field it focuses that field, else it
    // closes as CloseKeyboardBtn does.
    void TapOnCloseArea(engine::Vec2 canvasPoint);

private:
    void MakeMissingOverlay();
    bool IsShortTap() const;
    // An interactable field other than the edited one under the point, on the edited field's canvas.
    ui::InputField* OtherFieldAt(engine::Vec2 canvasPoint) const;
};
