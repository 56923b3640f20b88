// Typing into input fields by code point, what they show, and how focus comes and goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Drives a ui::InputField both by direct calls and through the EventSystem, then checks its text,
// its two labels and the events it raises. SetUp connects two listeners to the field "Email" that
// append to vectors, so a test can check how often an event came as well as its text. AppendText,
// SetText and Backspace work on the field without focus, while TextInput and KeyDown reach it
// through the focus, gained by a click, Tab or ActivateInputField.
class UiInputField : public testsupport::EngineFixture {
protected:
    ui::EventSystem* events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvas = [] {
        auto* object = GameObject::Create("Canvas");
        object->AddComponent<ui::Canvas>();
        return object;
    }();
    // Must stay declared after canvas: members are initialised in declaration order, and MakeField
    // uses canvas as the parent.
    ui::InputField* field = MakeField("Email", 0);
    std::vector<std::string> changes;
    std::vector<std::string> endEdits;

    void SetUp() override {
        // Only this field is connected. A second field made by a test leaves no trace in changes
        // or endEdits.
        field->onValueChanged.Add([this](const std::string& text) { changes.push_back(text); });
        field->onEndEdit.Add([this](const std::string& text) { endEdits.push_back(text); });
    }

    // A 400 x 100 field whose lower edge is at `bottom`, with its text and placeholder labels.
    ui::InputField* MakeField(const std::string& name, float bottom) {
        auto* object = GameObject::Create(name, canvas);
        // With anchors and pivot at the lower left, anchoredPosition is the lower left corner: for
        // bottom 0 the field covers x 0 to 400 and y 0 to 100, so a click at (200, 50) lands in
        // its middle.
        object->rect.anchorMin = object->rect.anchorMax = object->rect.pivot = {0, 0};
        object->rect.anchoredPosition = {0, bottom};
        object->rect.sizeDelta = {400, 100};
        object->AddComponent<ui::Image>();
        auto* input = object->AddComponent<ui::InputField>();
        input->textComponent = GameObject::Create("Text", object)->AddComponent<ui::Text>();
        input->placeholder = GameObject::Create("Placeholder", object)->AddComponent<ui::Text>();
        input->placeholder->text = "Enter text...";
        return input;
    }
};

TEST_F(UiInputField, TypingStepsByCodePointUpToTheLimit) {
    field->characterLimit = 5;
    // The é and the ö take two bytes each. The limit of 5 counts code points, so "héllo" is kept
    // whole although it is 6 bytes long.
    field->AppendText("h\xC3\xA9llo w\xC3\xB6rld");
    field->AppendText("x");  // at the limit: no change, no event
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(field->textComponent->text, "h\xC3\xA9llo");

    for (int i = 0; i < 3; ++i) field->Backspace();
    EXPECT_EQ(field->text(), "h\xC3\xA9");
    field->Backspace();  // the two bytes of the é go together
    EXPECT_EQ(field->text(), "h");
    // The last four bytes are a single code point, so one Backspace has to remove all of them.
    field->SetText("a\xF0\x9F\x98\x80");
    field->Backspace();
    EXPECT_EQ(field->text(), "a");
    // One change for the first append, none for the "x" at the limit, four for the Backspaces on
    // "héllo", one for SetText and one for the last Backspace: 1 + 4 + 1 + 1 = 7.
    EXPECT_EQ(changes.size(), 7u);
    EXPECT_EQ(changes.front(), "h\xC3\xA9llo");
}

TEST_F(UiInputField, ContentTypeFiltersWhatIsTyped) {
    struct Case {
        ui::InputContentType type;
        int limit;
        std::string typed;
        std::string kept;
    };
    // The filter comes before the limit: "x123456" with limit 4 keeps "1234", so the dropped x
    // uses up no place. In the same way "4a2-7.5" is filtered to "4275" and then cut to "427". An
    // e-mail address keeps its first @ and drops the second.
    const Case cases[] = {
        {ui::InputContentType::Standard, 0, "a\tb\nc \xC3\xA9", "abc \xC3\xA9"},
        {ui::InputContentType::EmailAddress, 0, "Ab.c@d@e \xC3\xA9+1", "Ab.c@de+1"},
        {ui::InputContentType::Pin, 0, "12a3-4", "1234"},
        {ui::InputContentType::Pin, 4, "x123456", "1234"},
        {ui::InputContentType::IntegerNumber, 3, "4a2-7.5", "427"},
    };
    for (const auto& c : cases) {
        field->contentType = c.type;
        field->characterLimit = c.limit;
        // All cases share one field and AppendText adds to what is there, so the text of the case
        // before has to go first.
        field->SetText("");
        field->AppendText(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed;
    }
}

TEST_F(UiInputField, PinIsShownMaskedAndPlaceholderOnlyWhileEmpty) {
    field->contentType = ui::InputContentType::Pin;
    Frame();
    EXPECT_TRUE(field->placeholder->enabled());
    // No Frame follows the edits from here on: the label and the placeholder have to be right as
    // soon as the call returns.
    field->AppendText("12");
    EXPECT_EQ(field->textComponent->text, "**");
    EXPECT_FALSE(field->placeholder->enabled());
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(UiInputField, ClickFocusesTypingGoesInAndReturnEndsTheEdit) {
    EXPECT_EQ(events->PointerClick({200, 50}), &field->gameObject());
    EXPECT_TRUE(field->isFocused());
    events->TextInput("hi\xC3\xA9");
    // Takes the two-byte é away whole, so the edit ends with "hi".
    events->KeyDown(ui::Key::Backspace);
    events->KeyDown(ui::Key::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelected(), nullptr);
    events->TextInput("x");  // no field has the focus
    EXPECT_EQ(field->text(), "hi");
    EXPECT_EQ(endEdits, (std::vector<std::string>{"hi"}));
}

TEST_F(UiInputField, ReturnTellsTheSubmitListenersAfterTheEditEnded) {
    std::vector<std::string> submitted;
    // The listener reads isFocused while it is being called, so the recorded suffix proves the
    // order: the focus is already gone when onSubmit is raised.
    field->onSubmit.Add([&](const std::string& text) {
        submitted.push_back(text + (field->isFocused() ? " focused" : " ended"));
    });
    field->ActivateInputField();
    events->TextInput("hello");
    events->KeyDown(ui::Key::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"hello ended"}));
    events->KeyDown(ui::Key::Return);  // nothing selected any more
    EXPECT_EQ(submitted.size(), 1u);
}

// The caret and the focus ring: shown only while focused, the caret blinking after the last character.
TEST_F(UiInputField, AFocusedFieldShowsItsRingAndABlinkingCaretAfterTheText) {
    auto* caret = GameObject::Create("Caret", &field->textComponent->gameObject());
    caret->AddComponent<ui::Image>();
    caret->SetActive(false);
    auto* ring = GameObject::Create("Ring", &field->gameObject());
    ring->SetActive(false);
    field->caret = caret;
    field->focusRing = ring;
    // Anchors from corner to corner with a zero sizeDelta stretch the label over the whole 400 x
    // 100 field.
    field->textComponent->gameObject().rect.anchorMin = {0, 0};
    field->textComponent->gameObject().rect.anchorMax = {1, 1};
    field->textComponent->gameObject().rect.sizeDelta = {0, 0};
    Frame();
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(caret->activeSelf());

    field->ActivateInputField();
    events->TextInput("abc");
    Frame();
    EXPECT_TRUE(ring->activeSelf());
    ASSERT_TRUE(caret->activeSelf());
    // Held by value: the comparison after typing "d" still needs the width that "abc" had.
    const ui::TextLayout layout = field->textComponent->Layout();
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_FLOAT_EQ(caret->rect.anchoredPosition.x, layout.lines[0].width) << "right after the last character";

    // Blinks: hidden for the second half of each period, steady again after typing.
    Advance(ui::InputField::kCaretBlinkSeconds + 0.05);
    // A little more than one kCaretBlinkSeconds has passed, so the caret is in the hidden half.
    // Another whole one brings it just into the shown half of the next period.
    EXPECT_FALSE(caret->activeSelf());
    Advance(ui::InputField::kCaretBlinkSeconds);
    EXPECT_TRUE(caret->activeSelf());
    // Two waits of 0.6 make 1.2 blink lengths, past the end of the shown half. The caret is still
    // visible after the second only because the "d" in between starts the period anew, leaving
    // 0.6.
    Advance(ui::InputField::kCaretBlinkSeconds * 0.6);
    events->TextInput("d");
    Advance(ui::InputField::kCaretBlinkSeconds * 0.6);
    EXPECT_TRUE(caret->activeSelf()) << "typing restarts the blink";
    EXPECT_GT(caret->rect.anchoredPosition.x, layout.lines[0].width) << "the caret moved with the text";

    events->KeyDown(ui::Key::Escape);
    Frame();
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_FALSE(caret->activeSelf());
}

TEST_F(UiInputField, ClickingAButtonEndsTheEdit) {
    auto* object = GameObject::Create("Send", canvas);
    object->AddComponent<ui::Image>();  // 100 x 100 at the canvas centre
    int sent = 0;
    object->AddComponent<ui::Button>()->onClick.Add([&] { ++sent; });
    field->ActivateInputField();
    field->AppendText("a@b");

    // This point is the canvas centre and far above the field, which ends at y 100. The one click
    // has to do both: take the focus from the field and press the button.
    events->PointerClick({540, 960});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endEdits, (std::vector<std::string>{"a@b"}));
    EXPECT_EQ(sent, 1);
}

TEST_F(UiInputField, NonInteractableFieldTakesNoFocus) {
    field->interactable = false;
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    // The point is inside the field, yet nothing takes the click, so the text input that follows
    // has nowhere to go.
    EXPECT_EQ(events->PointerClick({200, 50}), nullptr);
    events->TextInput("x");
    EXPECT_EQ(field->text(), "");
}

TEST_F(UiInputField, TabMovesTheFocusInDrawingOrderAndEscapeEndsIt) {
    // Created after "Email", so it is drawn later and comes second in the Tab order.
    ui::InputField* password = MakeField("Password", 200);
    // With nothing selected yet, Tab starts at the first field.
    events->KeyDown(ui::Key::Tab);
    EXPECT_TRUE(field->isFocused());
    events->KeyDown(ui::Key::Tab);
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(password->isFocused());
    EXPECT_EQ(events->currentSelected(), &password->gameObject());
    events->KeyDown(ui::Key::Tab);  // wraps round
    EXPECT_TRUE(field->isFocused());
    events->KeyDown(ui::Key::Escape);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(events->currentSelected(), nullptr);
    // "Email" lost the focus twice, to the second Tab and to Escape. The end of the edit in
    // "Password" is not counted, as its events are not connected.
    EXPECT_EQ(endEdits.size(), 2u);
}

}  // namespace
