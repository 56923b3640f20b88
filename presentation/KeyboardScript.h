#pragma once
// The on-screen keyboard: on a mobile device it shows when a field is focused and types into that
// field through the field's own typing (its character limit holds, backspace takes one character).
// Without a live field its keys do nothing. It closes when the input overlay's close area is tapped.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/InputField.h"

class KeyboardScript : public engine::Component {
public:
    static engine::Ref<KeyboardScript> Instance;

    // Scene data.
    engine::Ref<engine::GameObject> keyboardCanvas;
    bool isMobileDevice = false;
    engine::Ref<engine::GameObject> EngLayoutSml, EngLayoutBig, SymbLayout;

    engine::Ref<ui::InputField> TextField;

    void Awake() override;
    void Start() override;

    // The page's report, read as WebGLInputCtrl::SetIsMobileDevice reads it.
    void IsMobileDevice(const std::string& isMobile);
    // Key bindings of the scene.
    void alphabetFunction(const std::string& alphabet);
    void BackSpace();
    void ShowLayout(engine::GameObject* SetLayout);
    void CloseAllLayouts();
    void FocusInput(ui::InputField* input);
    void CloseInputKeyboard();
};
