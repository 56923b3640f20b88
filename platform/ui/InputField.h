#pragma once
// A one-line text entry. Typing and erasing step by code point; the character limit counts code
// points. The field shows its text in textComponent (a PIN as one '*' per digit) and enables the
// placeholder only while the text is empty. Focus follows the event system's selection. While focused
// it shows its focus ring and a caret blinking after the last character (steady for a moment after
// each change); Return ends the edit and tells the onSubmit listeners.
#include <string>
#include <string_view>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace ui {

enum class InputContentType {
    Standard,       // any character except control characters
    EmailAddress,   // ASCII letters, digits, one '@' and the symbols an address may hold
    Pin,            // digits only, shown masked
    IntegerNumber,  // digits only, shown as typed: a whole number such as an age
};

class InputField : public Selectable {
public:
    engine::Ref<Text> textComponent;
    engine::Ref<Text> placeholder;
    int characterLimit = 0;  // 0: no limit
    InputContentType contentType = InputContentType::Standard;
    engine::ListenerList<void(const std::string&)> onValueChanged;
    engine::ListenerList<void(const std::string&)> onEndEdit;
    engine::ListenerList<void(const std::string&)> onSubmit;
    // Shown while focused, where set: a thin image in textComponent's object, placed by the field, and
    // a frame around the field.
    engine::Ref<engine::GameObject> caret;
    engine::Ref<engine::GameObject> focusRing;
    static constexpr float kCaretBlinkSeconds = 0.53f;  // shown, then hidden, as long again

    const std::string& text() const { return text_; }
    // Replaces the text, keeping what the content type and the limit allow.
    void SetText(std::string_view utf8);
    // Types `utf8`: each allowed code point is added until the limit is reached.
    void AppendText(std::string_view utf8);
    void Backspace();

    bool isFocused() const { return focused_; }
    // Takes the focus (and the event system's selection) if the field is interactable.
    void ActivateInputField();
    // Gives the focus up and tells the onEndEdit listeners.
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override { SetFocused(false); }
    void OnPointerClick() override { ActivateInputField(); }
    void OnSelect() override;
    void OnDeselect() override { DeactivateInputField(); }
    void OnSubmit() override;

private:
    bool Accepts(char32_t codePoint) const;
    // Adds what may be added of `utf8`; true when the text changed.
    bool Insert(std::string_view utf8);
    void Changed();
    void ShowText();
    void SetFocused(bool focused);
    // Puts the caret after the last character shown, on its line.
    void PlaceCaret();

    std::string text_;
    bool focused_ = false;
    float caretSince_ = 0;  // unscaled time the caret's blinking started from
};

}  // namespace ui
