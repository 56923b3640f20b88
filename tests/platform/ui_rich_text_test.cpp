// Rich-text markup: the plain text a label shows, and escaping that keeps outside text out of the tags.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/RichText.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks both directions of the markup: MarkupPlainText takes out known tags and decodes entities,
// and EscapeMarkup prepares outside text so that it comes back unchanged.
TEST(RichTextMarkup, PlainTextLeavesTheTagsOutAndHidesSizeZero) {
    const struct {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"<color=#FFFFFF>Red </color>: hi\n<color=#FFFFFF><size=15>today</size></color>", "Red : hi\ntoday"},
        {"<color=#FFFFFF>Blue has begun hosting a match.</color>\n<color=#FFFFFF><size=0>today</size></color>",
         "Blue has begun hosting a match.\n"},
        {"<size=0>a<size=20>b</size>c</size>d", "d"},
        {"&lt;Open&gt; &amp;lt; &amp;", "<Open&gt; &lt; &"},
        {"<b>bold</b> <color=red", "<b>bold</b> <color=red"},  // unknown and unfinished tags stay as text
        {"</size>x", "x"},
    };
    // Size zero hides text up to its own closing tag: the nested size 20 does not bring b back,
    // and c stays hidden too. Entities are decoded once, so &amp;lt; ends as &lt;, while &gt;
    // stays as written.
    for (const auto& c : cases) EXPECT_EQ(ui::MarkupPlainText(c.markup), c.plain) << c.markup;
}

TEST(RichTextMarkup, EscapedTextShowsAsItWas) {
    for (const char* text : {"<Open>x:1.2.3.4", "<color=#FF0000>red</color>", "a {b} c", "&lt; & <size=0>"}) {
        // Real tags surround the escaped text, so any tag or entity left active in it would change
        // the result.
        const std::string inTags = "<color=#FFFFFF>" + ui::EscapeMarkup(text) + "</color>";
        EXPECT_EQ(ui::MarkupPlainText(inTags), text);
    }
}

class RichTextLabel : public testsupport::EngineFixture {};

TEST_F(RichTextLabel, KeepsTheMarkupAndShowsItsPlainText) {
    auto* label = engine::GameObject::Create("Line")->AddComponent<ui::RichText>();
    label->SetMarkup("<color=#FFFFFF>Red </color>: hi");
    EXPECT_EQ(label->markup(), "<color=#FFFFFF>Red </color>: hi");
    EXPECT_EQ(label->text, "Red : hi");
}

}  // namespace
