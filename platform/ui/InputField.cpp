/*
 * Holds the text of an entry field and keeps its label, placeholder, focus ring and caret in step
 * with it. Typed and assigned text both pass through Insert, which filters it, and Changed then
 * refreshes the label before listeners hear of it. Focus and the event system's selection can each
 * start or end the other, so the focus flag is set before the selection is touched.
 */
#include "platform/ui/InputField.h"

#include <string_view>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/text/Utf8.h"
#include "platform/ui/CanvasSpace.h"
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
            // Insert appends as it goes, so a second '@' within the same pasted text is refused
            // too.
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
        // Only accepted code points count towards the limit: with a limit of 4, a PIN field given
        // "12-345" ends up with "1234".
        if (characterLimit > 0 && length >= static_cast<size_t>(characterLimit)) break;
        const char32_t c = text::NextCodePoint(utf8, pos);
        if (!Accepts(c)) continue;
        text::AppendUtf8(text_, c);
        ++length;
        changed = true;
    }
    return changed;
}

void InputField::SetText(std::string_view utf8) {
    // Keeps the old text for comparison, so setting the same text again raises no event.
    const std::string before = std::move(text_);
    text_.clear();
    Insert(utf8);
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
    caretSince_ = engine::Time::unscaledTime();
    onValueChanged.Raise(text_);
}

void InputField::Start() {
    ShowText();
    SetFocused(focused_);
}

// Changes state and visuals only and raises no event; OnDisable calls it directly, while
// DeactivateInputField adds the onEndEdit call.
void InputField::SetFocused(bool focused) {
    focused_ = focused;
    caretSince_ = engine::Time::unscaledTime();
    if (focusRing) focusRing->SetActive(focused);
    if (caret && !focused) caret->SetActive(false);
}

void InputField::Update() {
    if (!caret || !focused_) return;
    const float since = engine::Time::unscaledTime() - caretSince_;
    // One cycle lasts 1.06 seconds: 0.6 after the last change the caret is hidden, at 1.1 it is
    // shown again. Changed restarts the cycle, so the caret stays visible during steady typing.
    const bool shown = std::fmod(since, 2 * kCaretBlinkSeconds) < kCaretBlinkSeconds;
    if (caret->activeSelf() != shown) caret->SetActive(shown);
    if (shown) PlaceCaret();
}

void InputField::PlaceCaret() {
    if (!textComponent) return;
    const Text& label = *textComponent;
    const TextLayout layout = label.Layout();
    const engine::Rect box = LocalRect(label.gameObject());
    const float lineHeight = label.fontSize * 1.2f;
    // With no line laid out yet, the label's alignment decides where the caret waits.
    float x = HorizontalShare(label.alignment) * box.width;
    float top = VerticalShare(label.alignment) * (box.height - lineHeight);
    if (!layout.lines.empty()) {
        const TextLine& line = layout.lines.back();
        x = line.left + line.width;
        top = line.top + (line.height - lineHeight) / 2;
    }
    engine::RectTransform& place = caret->rect;
    // Layout offsets run right and down from the label's upper-left corner, so the caret is
    // anchored there and its y is negated.
    place.anchorMin = place.anchorMax = place.pivot = {0, 1};
    place.anchoredPosition = {x, -top};
    place.sizeDelta = {std::max(2.0f, label.fontSize / 12.0f), lineHeight};
}

void InputField::ShowText() {
    if (textComponent)
        textComponent->text =
            contentType == InputContentType::Pin ? std::string(text::CodePointCount(text_), '*') : text_;
    if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    SetFocused(true);
    if (auto* events = EventSystem::Instance.get()) events->SetSelectedGameObject(&gameObject());
}

void InputField::OnSelect() {
    if (IsInteractable()) SetFocused(true);
}

void InputField::OnSubmit() {
    // Ending the edit first means onEndEdit listeners run before onSubmit listeners, which get the
    // text as it stands after them.
    DeactivateInputField();
    onSubmit.Raise(text_);
}

void InputField::DeactivateInputField() {
    // Clearing the selection below calls back here through OnDeselect; the flag, already false by
    // then, stops that second call, so onEndEdit is raised once per edit.
    if (!focused_) return;
    SetFocused(false);
    onEndEdit.Raise(text_);
    if (auto* events = EventSystem::Instance.get(); events && events->currentSelected() == &gameObject())
        events->SetSelectedGameObject(nullptr);
}

}  // namespace ui
