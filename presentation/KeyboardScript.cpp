/*
 * Types into the input field focused last and shows or hides the keyboard canvas. FocusInput sets
 * the field that the letter and backspace keys work on; without one they do nothing. The mobile
 * flag gates showing but not hiding, and the input controller's close event hides the canvas too.
 */
#include "presentation/KeyboardScript.h"

#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "presentation/WebGLInputCtrl.h"

engine::Ref<KeyboardScript> KeyboardScript::Instance;

void KeyboardScript::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance); }

void KeyboardScript::Start() {
    engine::Log::Info(isMobileDevice ? "DeviceType - mobile" : "DeviceType - not mobile");
    WebGLInputCtrl::OnCloseKeyboard.Listen(*this, [this] { CloseInputKeyboard(); });
}

void KeyboardScript::IsMobileDevice(const std::string& isMobile) {
    // Empty text leaves the flag as it was; any other text but exactly "true" clears it.
    if (!isMobile.empty()) isMobileDevice = isMobile == "true";
}

void KeyboardScript::alphabetFunction(const std::string& alphabet) {
    if (TextField) TextField->AppendText(alphabet);
}

void KeyboardScript::BackSpace() {
    if (TextField && !TextField->text().empty()) TextField->Backspace();
}

void KeyboardScript::ShowLayout(engine::GameObject* SetLayout) {
    if (!isMobileDevice) return;
    if (keyboardCanvas) keyboardCanvas->SetActive(true);
    // The three layouts go off first so that the requested one doesn't overlap the last; a null
    // request leaves the canvas on without any of them.
    CloseAllLayouts();
    if (SetLayout) SetLayout->SetActive(true);
}

void KeyboardScript::CloseAllLayouts() {
    for (const auto& layout : {EngLayoutSml, EngLayoutBig, SymbLayout})
        if (layout) layout->SetActive(false);
}

void KeyboardScript::FocusInput(ui::InputField* input) {
    // Stored on any device, since the keys need a target even when the canvas isn't shown from
    // here.
    TextField = input;
    if (isMobileDevice && keyboardCanvas) keyboardCanvas->SetActive(true);
}

void KeyboardScript::CloseInputKeyboard() {
    if (keyboardCanvas) keyboardCanvas->SetActive(false);
}
