// Text layout on fixed-width metrics: at size 10 every code point is 6 wide and a line 12 tall.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StubFontMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks how text is split into lines, placed in a rectangle and sized, first through
// GenerateTextLayout and at the end through a label. The font metrics are shared by way of Fonts,
// so SetUp puts in the fixed-width ones and TearDown puts the former ones back. Lay asks Fonts for
// its metrics at each call and therefore depends on SetUp having run.
class UiTextLayout : public testsupport::EngineFixture {
protected:
    void SetUp() override { previous_ = ui::Fonts::SetMetrics(std::make_shared<ui::StubFontMetrics>()); }
    void TearDown() override { ui::Fonts::SetMetrics(previous_); }

    static ui::TextGenerationSettings Size10() {
        ui::TextGenerationSettings settings;
        settings.fontSize = 10;
        return settings;
    }
    static ui::TextLayout Lay(const std::string& text, engine::Vec2 size, const ui::TextGenerationSettings& settings) {
        return ui::GenerateTextLayout(text, size, settings, ui::Fonts::Metrics());
    }

private:
    std::shared_ptr<ui::FontMetrics> previous_;
};

// An input with the lines expected from it: starts holds the index of each line's first code point
// and counts its number of code points, without the spaces or newline at which it broke. Both have
// one entry per line.
struct WrapCase {
    const char* label;
    std::string text;
    float width;
    std::vector<int> starts;
    std::vector<int> counts;
};

TEST_F(UiTextLayout, WrapsAtSpacesElseMidWordAndCountsCodePoints) {
    // At 6 per code point a width of 70 holds 11, so "hello world" stays whole and foo starts at
    // 12, after the space. In "a bcdefgh" a width of 30 holds 5: the word moves to the second line
    // at index 2, fills it with five letters and leaves two for a third line at 7.
    const WrapCase cases[] = {
        {"breaks after the last space that fits", "hello world foo", 70, {0, 12}, {11, 3}},
        {"a word wider than the line breaks mid-word", "abcdefghij", 30, {0, 5}, {5, 5}},
        {"a carried-over word still too wide breaks again", "a bcdefgh", 30, {0, 2, 7}, {1, 5, 2}},
        {"a run of spaces is left out of both lines", "ab  cd", 24, {0, 4}, {2, 2}},
        {"newline breaks even when the text fits", "ab\ncd", 500, {0, 3}, {2, 2}},
        {"a trailing newline opens an empty line", "a\n", 500, {0, 2}, {1, 0}},
        {"two-byte code points count as one", "h\xC3\xA9llo w\xC3\xB6rld", 36, {0, 6}, {5, 5}},
        {"Cyrillic words", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80", 40,
         {0, 7}, {6, 3}},
        {"four-byte code points are never split",
         "\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 12, {0, 2}, {2, 2}},
    };
    for (const auto& c : cases) {
        const ui::TextLayout layout = Lay(c.text, {c.width, 1000}, Size10());
        std::vector<int> starts, counts;
        for (const auto& line : layout.lines) {
            starts.push_back(line.startCharIdx);
            counts.push_back(line.characterCount);
            // The width covers just the counted code points; a space left at the end of the line
            // would add 6.
            EXPECT_FLOAT_EQ(line.width, 6.0f * line.characterCount) << c.label;
        }
        EXPECT_EQ(starts, c.starts) << c.label;
        EXPECT_EQ(counts, c.counts) << c.label;
    }
}

TEST_F(UiTextLayout, GivesAWidthForEveryCodePoint) {
    const ui::TextLayout layout = Lay("a\xC3\xA9\nb", {100, 100}, Size10());
    // The é has one entry for its two bytes, and the newline keeps a place with width 0, so code
    // point indices also fit this list.
    EXPECT_EQ(layout.characterWidths, (std::vector<float>{6, 6, 0, 6}));
}

TEST_F(UiTextLayout, EmptyTextHasNoLinesAndNoSize) {
    const ui::TextLayout layout = Lay("", {100, 100}, Size10());
    // Unlike the empty line after a trailing newline, empty text opens no line at all.
    EXPECT_TRUE(layout.lines.empty());
    EXPECT_EQ(layout.preferredWidth, 0);
    EXPECT_EQ(layout.preferredHeight, 0);
}

TEST_F(UiTextLayout, PreferredWidthIgnoresWrappingAndHeightCountsLineSpacing) {
    auto settings = Size10();
    ui::TextLayout layout = Lay("hello world foo", {70, 5}, settings);
    EXPECT_FLOAT_EQ(layout.preferredWidth, 90);   // 15 code points unwrapped
    EXPECT_FLOAT_EQ(layout.preferredHeight, 24);  // two wrapped lines, neither truncated away

    settings.lineSpacing = 1.5f;
    layout = Lay("hello world foo", {70, 100}, settings);
    // The spacing applies from one line to the next and not after the last: 12 x 1.5 = 18 for the
    // first line plus a plain 12 gives 30. The second line therefore starts at 18.
    EXPECT_FLOAT_EQ(layout.preferredHeight, 12 * 1.5f + 12);
    EXPECT_FLOAT_EQ(layout.lines[1].top, 18);
}

TEST_F(UiTextLayout, TruncateDropsLinesBelowTheRectangleOverflowKeepsThem) {
    auto settings = Size10();
    const ui::TextLayout truncated = Lay("a\nb\nc\nd", {100, 30}, settings);
    settings.verticalOverflow = ui::VerticalWrapMode::Overflow;
    const ui::TextLayout overflowing = Lay("a\nb\nc\nd", {100, 30}, settings);
    // Two lines take 24 of the 30; a third would end at 36 and is dropped. The preferred height
    // still counts all four, 4 x 12 = 48, and so tells how much room the text wants.
    EXPECT_EQ(truncated.lines.size(), 2u);
    EXPECT_EQ(overflowing.lines.size(), 4u);
    EXPECT_FLOAT_EQ(truncated.preferredHeight, 48);
}

TEST_F(UiTextLayout, HorizontalOverflowKeepsLongLinesWhole) {
    auto settings = Size10();
    settings.horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    const ui::TextLayout layout = Lay("hello world foo", {30, 100}, settings);
    ASSERT_EQ(layout.lines.size(), 1u);
    // A width of 30 would hold five code points, but without wrapping all 15 stay on one line: 15
    // x 6 = 90.
    EXPECT_FLOAT_EQ(layout.lines[0].width, 90);
}

TEST_F(UiTextLayout, AlignmentPlacesLinesInTheRectangle) {
    struct Case {
        ui::TextAnchor anchor;
        float left, top;
    };
    // "ab" is 12 wide and 12 tall in a 100 x 50 rectangle.
    const Case cases[] = {{ui::TextAnchor::UpperLeft, 0, 0},
                          {ui::TextAnchor::MiddleCenter, 44, 19},
                          {ui::TextAnchor::LowerRight, 88, 38},
                          {ui::TextAnchor::UpperRight, 88, 0}};
    // The centre leaves (100 - 12) / 2 = 44 on the left and (50 - 12) / 2 = 19 above; the far
    // edges are at 88 and 38. Here top grows downwards from the upper edge, unlike y on the
    // canvas.
    for (const auto& c : cases) {
        auto settings = Size10();
        settings.alignment = c.anchor;
        const ui::TextLayout layout = Lay("ab", {100, 50}, settings);
        EXPECT_FLOAT_EQ(layout.lines[0].left, c.left) << static_cast<int>(c.anchor);
        EXPECT_FLOAT_EQ(layout.lines[0].top, c.top) << static_cast<int>(c.anchor);
    }
}

TEST_F(UiTextLayout, BestFitPicksTheLargestSizeThatFitsWithinTheLimits) {
    struct Case {
        const char* label;
        std::string text;
        ui::HorizontalWrapMode wrap;
        engine::Vec2 size;
        int minSize, maxSize, expected;
    };
    // A code point is 0.6 of the font size wide: 11 of them take 105.6 at size 16 and 112.2 at 17,
    // which is more than 110. In the wrapping case nine take 59.4 at size 11. At 12 they need two
    // lines of 14.4, together 28.8, and at 13 the two lines would be 31.2 high.
    const Case cases[] = {
        // One line of 11 code points fits 110 wide up to size 16.
        {"width decides", "hello world", ui::HorizontalWrapMode::Overflow, {110, 30}, 5, 40, 16},
        {"the maximum caps it", "hello world", ui::HorizontalWrapMode::Overflow, {110, 30}, 5, 12, 12},
        {"nothing fits: the minimum", "hello world", ui::HorizontalWrapMode::Overflow, {110, 30}, 20, 40, 20},
        // Up to 11 on one line; 12 wraps onto two lines that still fit 30 high; 13 does not.
        {"wrapping onto more lines", "aaaa bbbb", ui::HorizontalWrapMode::Wrap, {60, 30}, 5, 40, 12},
    };
    for (const auto& c : cases) {
        // The size of 10 set here does not decide the outcome once best fit is on; the limits and
        // the rectangle do.
        auto settings = Size10();
        settings.resizeTextForBestFit = true;
        settings.resizeTextMinSize = c.minSize;
        settings.resizeTextMaxSize = c.maxSize;
        settings.horizontalOverflow = c.wrap;
        const ui::TextLayout layout = Lay(c.text, c.size, settings);
        EXPECT_EQ(layout.fontSizeUsedForBestFit, c.expected) << c.label;
        EXPECT_EQ(layout.fontSize, c.expected) << c.label;
        // The widths have to belong to the chosen size, not to the one in the settings.
        EXPECT_FLOAT_EQ(layout.characterWidths[0], 0.6f * c.expected) << c.label;
    }
}

TEST_F(UiTextLayout, LabelLaysOutInItsOwnRectangleEvenWhenInactive) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>();
    auto* labelObject = engine::GameObject::Create("Label", canvas);
    // At size 10 a width of 36 holds six code points, so the text breaks at the space and the
    // second line starts at index 6.
    labelObject->rect.sizeDelta = {36, 100};
    auto* label = labelObject->AddComponent<ui::Text>();
    label->text = "hello world";
    label->fontSize = 10;
    // No frame runs after the text is set, and the label is now inactive through its canvas, so
    // Layout has to work from the label's current fields and not from anything left by drawing.
    canvas->SetActive(false);

    const ui::TextLayout own = label->Layout();
    ASSERT_EQ(own.lines.size(), 2u);
    EXPECT_EQ(own.lines[1].startCharIdx, 6);

    // A copy of the label's settings: the larger size applies to this one layout, and the label
    // keeps its 10. At 20 a code point is 12 wide, so the 11 take 132 and fit on one line of 1000.
    auto settings = label->GenerationSettings();
    settings.fontSize = 20;
    const ui::TextLayout wide = label->LayoutIn({1000, 100}, settings);
    EXPECT_EQ(wide.lines.size(), 1u);
    EXPECT_EQ(wide.fontSize, 20);
    EXPECT_FLOAT_EQ(wide.preferredWidth, 11 * 12);
}

}  // namespace
