/*
 * Edits a UTF-8 string and keeps its display, its listeners and the focus in step with it. Added
 * text passes through Insert, which filters by Accepts; a real change then goes through Changed,
 * which redraws before it notifies. The focus flag and the event system's selection can each
 * trigger the other, so the order of steps in the focus methods matters.
 */
#include "platform/ui/InputField.h"

#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"

namespace ui {
namespace {

bool IsAsciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// ASCII symbols an address may hold besides letters, digits and its one '@'.
constexpr std::string_view kEmailSymbols = "!#$%&'*+-/=?^_`{|}~.";

}  // namespace

bool InputField::Accepts(char32_t c) const {
    switch (contentType) {
        case InputContentType::Standard:
            return c >= 0x20 && c != 0x7F;
        case InputContentType::EmailAddress:
            // The answer depends on the text so far: a second '@' is refused while one is present.
            if (c == '@') return text_.find('@') == std::string::npos;
            return IsAsciiLetterOrDigit(c) ||
                   (c < 0x80 && kEmailSymbols.find(static_cast<char>(c)) != std::string_view::npos);
        case InputContentType::Pin:
        case InputContentType::IntegerNumber:
            return c >= '0' && c <= '9';
    }
    return false;
}

bool InputField::Insert(std::string_view utf8) {
    size_t length = text::CodePointCount(text_);
    bool changed = false;
    for (size_t pos = 0; pos < utf8.size();) {
        if (characterLimit > 0 && length >= static_cast<size_t>(characterLimit)) break;
        const char32_t c = text::NextCodePoint(utf8, pos);
        // NextCodePoint has already moved pos on, so skipping a refused character still makes
        // progress and uses up none of the limit.
        if (!Accepts(c)) continue;
        text::AppendUtf8(text_, c);
        ++length;
        changed = true;
    }
    return changed;
}

void InputField::SetText(std::string_view utf8) {
    const std::string before = std::move(text_);
    // A moved-from string has no guaranteed content. Insert must start from empty so that the
    // limit and the '@' rule see only the new text.
    text_.clear();
    Insert(utf8);
    // Compares the filtered result: setting "12a" on a PIN field holding "12" raises nothing.
    if (text_ != before) Changed();
}

void InputField::AppendText(std::string_view utf8) {
    if (Insert(utf8)) Changed();
}

void InputField::Backspace() {
    if (text_.empty()) return;
    text::RemoveLastCodePoint(text_);
    Changed();
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Raise(text_);
}

void InputField::ShowText() {
    if (textComponent)
        textComponent->text =
            contentType == InputContentType::Pin ? std::string(text::CodePointCount(text_), '*') : text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (auto* events = EventSystem::Instance.get()) events->SetSelectedGameObject(&gameObject());
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before listeners run and the selection changes, so a nested OnDeselect stops at the
    // check above and onEndEdit is not raised twice.
    focused_ = false;
    onEndEdit.Raise(text_);
    // The selection may already belong to another object, for instance one a listener chose, and
    // must then be left alone.
    if (auto* events = EventSystem::Instance.get(); events && events->currentSelected() == &gameObject())
        events->SetSelectedGameObject(nullptr);
}

}  // namespace ui
