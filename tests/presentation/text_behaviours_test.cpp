// The small text behaviours on labels: mirroring into a rich-text label, underscore lines, cut
// sentences and colour groups.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "presentation/CutSentence.h"
#include "presentation/TextColorsHolder.h"
#include "presentation/TextColorsHolder1.h"
#include "presentation/UITextToTextPro.h"
#include "presentation/UnderlineTest.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

class TextBehaviours : public testsupport::EngineFixture {
protected:
    // Puts the ui::Text on a new game object of its own; a test that needs a behaviour beside the
    // label adds it through label->gameObject(). Without a parent argument the object is created
    // with a null parent.
    ui::Text* Label(const char* name, const std::string& text, GameObject* parent = nullptr) {
        auto* label = GameObject::Create(name, parent)->AddComponent<ui::Text>();
        label->text = text;
        return label;
    }
};

// Calls CutText directly, so the expected values depend on the limit and the text alone and no
// frame has to run.
TEST_F(TextBehaviours, CutTextStepsByCodePoint) {
    struct Case {
        int limit;
        std::string text, expected;
    };
    // The limit includes the three dots. At limit 20 a text of 20 letters stays whole, while 21
    // letters keep 17 and gain "...", 20 in all. At limit 5 two letters and the dots remain.
    const Case cases[] = {
        {20, std::string(20, 'a'), std::string(20, 'a')},
        {20, std::string(21, 'a'), std::string(17, 'a') + "..."},
        {3, std::string(30, 'a'), std::string(30, 'a')},  // below 4 nothing is cut
        {5, "سلام عليكم", "سل..."},                       // two letters of two bytes each, never split
        {5, "سلام", "سلام"},                              // four code points fit, though eight bytes
    };
    auto* cut = GameObject::Create("Cut")->AddComponent<CutSentence>();
    for (const Case& c : cases) {
        cut->symbolsLimit = c.limit;
        EXPECT_EQ(cut->CutText(c.text), c.expected) << c.text;
    }
}

TEST_F(TextBehaviours, CutSentenceShortensEveryTextWrittenIntoItsLabel) {
    // symbolsLimit is left at its default here. The expected results fit a limit of 20: 25 letters
    // become 17 plus three dots.
    ui::Text* label = Label("Name", std::string(25, 'x'));
    label->gameObject().AddComponent<CutSentence>();
    Frame();
    EXPECT_EQ(label->text, std::string(17, 'x') + "...");
    // The second write shows that the label is still watched after the first cut, and that a text
    // within the limit passes unchanged.
    label->text = "short";
    Frame();
    EXPECT_EQ(label->text, "short");
    // 28 characters are cut to the first 17, "a much longer nam", plus the dots. The cut goes by
    // count and may fall inside a word.
    label->text = "a much longer name than fits";
    Frame();
    EXPECT_EQ(label->text, "a much longer nam...");
}

TEST_F(TextBehaviours, UnderlineFollowsTheSourceText) {
    struct Case {
        std::string source, underline;
    };
    // Each letter gives two underscores and the space gives one, so "ab c" needs 3 * 2 + 1 = 7.
    // The two Arabic letters give four although they take four bytes, so code points are counted.
    // An empty source must clear the line.
    const Case cases[] = {{"ab c", "_______"}, {"", ""}, {"دد", "____"}};
    ui::Text* source = Label("Source", "x");
    ui::Text* line = Label("Line", "own");
    auto* underline = line->gameObject().AddComponent<UnderlineTest>();
    // Set before the first frame, so the watch finds its source when it starts and replaces the
    // line's own text.
    underline->sourceTxt = source;
    Frame();
    EXPECT_EQ(line->text, "__");  // the source's text, delivered when the watch starts
    for (const Case& c : cases) {
        source->text = c.source;
        Frame();
        EXPECT_EQ(line->text, c.underline) << c.source;
    }
    EXPECT_TRUE(log.Contains("UpdateUnderline"));
}

TEST_F(TextBehaviours, UnderlineWithoutSourceDoesNothing) {
    ui::Text* line = Label("Line", "own");
    // sourceTxt stays unset. The frame must pass without a source and without touching the label.
    line->gameObject().AddComponent<UnderlineTest>();
    Frame();
    EXPECT_EQ(line->text, "own");
}

TEST_F(TextBehaviours, PlainLabelIsMirroredIntoTheRichTextChild) {
    ui::Text* source = Label("Source", "first");
    // The rich text sits on a child of the plain label's object, because the mirror takes its
    // source from the parent.
    auto* child = GameObject::Create("Rich", &source->gameObject());
    auto* rich = child->AddComponent<ui::RichText>();
    child->AddComponent<UITextToTextPro>();
    Frame();
    EXPECT_EQ(rich->text, "first");
    // The plain label is switched off so that the text is not drawn twice, yet later writes to it
    // must still reach the rich text, as the next step checks.
    EXPECT_FALSE(source->enabled());
    source->text = "second";
    Frame();
    EXPECT_EQ(rich->text, "second");
}

TEST_F(TextBehaviours, MirrorWithoutPlainParentLeavesTheRichTextAlone) {
    auto* parent = GameObject::Create("Parent");
    parent->AddComponent<ui::RichText>()->text = "parent's";  // rich text is not a source
    auto* child = GameObject::Create("Rich", parent);
    auto* rich = child->AddComponent<ui::RichText>();
    rich->text = "mine";
    child->AddComponent<UITextToTextPro>();
    Frame();
    EXPECT_EQ(rich->text, "mine");
}

TEST_F(TextBehaviours, ColourGroupsPaintInOrderAndTheLaterGroupWins) {
    const media::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1}, green{0, 1, 0, 1};
    ui::Text* both = Label("Both", "");
    ui::Text* first = Label("First", "");
    auto* rich = GameObject::Create("Rich")->AddComponent<ui::RichText>();
    auto* holder = GameObject::Create("Colours")->AddComponent<TextColorsHolder>();
    // `both` is in two groups: "titles" paints it red, then "answers" paints it blue, so blue
    // remains. The null entry after `first` must be skipped without stopping the groups that
    // follow.
    holder->textFieldsList = {{"titles", red, {both, first, nullptr}}, {"answers", blue, {both}}};
    holder->TMPTextFieldsList = {{"rich", green, {rich}}};
    Frame();
    EXPECT_EQ(first->color, red);
    EXPECT_EQ(both->color, blue);
    EXPECT_EQ(rich->color, green);
}

TEST_F(TextBehaviours, SixColoursPaintTheirLists) {
    const media::Color c1{1, 0, 0, 1}, c4{0, 0, 1, 1}, placeholder{0.5f, 0.5f, 0.5f, 1}, richColour{0, 1, 0, 1};
    ui::Text* a = Label("A", "");
    ui::Text* d = Label("D", "");
    ui::Text* hint = Label("Hint", "");
    auto* rich = GameObject::Create("Rich")->AddComponent<ui::RichText>();
    auto* holder = GameObject::Create("Colours")->AddComponent<TextColorsHolder1>();
    holder->color1 = c1;
    // `d` is in the first and the fourth list. It must end in the fourth colour, which holds only
    // while the fourth list is painted after the first.
    holder->textsColor1 = {a, d};
    holder->color4 = c4;
    holder->textsColor4 = {d};
    holder->colorInputTextPlaceholders = placeholder;
    holder->inputTextPlaceholders = {hint};
    holder->colorInputRichText = richColour;
    holder->inputRichTextHolders = {rich};
    Frame();
    EXPECT_EQ(a->color, c1);
    EXPECT_EQ(d->color, c4);
    EXPECT_EQ(hint->color, placeholder);
    EXPECT_EQ(rich->color, richColour);
}

}  // namespace
