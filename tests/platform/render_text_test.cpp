// Labels drawn with the TrueType fonts of Debian's font packages: glyphs inside the label's rectangle
// where the alignment puts them, in the label's colour, at the screen's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Text.h"
#include "platform/ui/TtfFontMetrics.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using engine::Rect;

// The bounding box of the pixels that differ from the white background, and how many there are.
struct InkArea {
    int count = 0;
    int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;  // pixel columns and rows
    media::Color32 darkest{255, 255, 255, 255};
};

InkArea FindInk(const media::Texture& frame) {
    InkArea ink;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const media::Color32 c = frame.GetPixel(x, y);
            if (c.r > 200 && c.g > 200 && c.b > 200) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
            if (c.r + c.g + c.b < ink.darkest.r + ink.darkest.g + ink.darkest.b) ink.darkest = c;
        }
    return ink;
}

class RenderText : public testsupport::RenderCanvasFixture {
protected:
    void SetUp() override {
        previous_ = ui::Fonts::SetMetrics(std::make_shared<ui::TtfFontMetrics>());
        MakeImage("Background", {0, 0, kWidth, kHeight});
    }
    void TearDown() override { ui::Fonts::SetMetrics(previous_); }

    // A label over `area` (canvas units, lower-left corner and size).
    ui::Text* MakeLabel(const std::string& text, Rect area, ui::TextAnchor alignment = ui::TextAnchor::UpperLeft) {
        auto* label = testsupport::MakeBox("Label", canvasObject, area)->AddComponent<ui::Text>();
        label->text = text;
        label->fontSize = 24;
        label->alignment = alignment;
        return label;
    }

private:
    std::shared_ptr<ui::FontMetrics> previous_;
};

TEST_F(RenderText, GlyphsAreDrawnDarkInsideTheLabel) {
    MakeLabel("Which planet is red?", {20, 250, 160, 100});
    Draw();
    const InkArea ink = FindInk(*frame);
    ASSERT_GT(ink.count, 100);
    EXPECT_LT(ink.darkest.r, 90);  // the default dark grey
    // The label spans pixel columns 20..180 and rows 50..150 (canvas y 250..350, flipped).
    EXPECT_GE(ink.left, 20);
    EXPECT_LE(ink.right, 180);
    EXPECT_GE(ink.top, 50);
    EXPECT_LE(ink.bottom, 150);
    EXPECT_FALSE(log.Contains("Render:"));
}

TEST_F(RenderText, AlignmentPlacesTheGlyphs) {
    struct Case {
        ui::TextAnchor alignment;
        int fromColumn, toColumn, fromRow, toRow;  // where all the ink must be
    };
    // Label over pixel columns 0..200, rows 100..300; "Hi" at 24 units is narrower than 50 and shorter than 40.
    const Case cases[] = {
        {ui::TextAnchor::UpperLeft, 0, 50, 100, 140},
        {ui::TextAnchor::MiddleCenter, 75, 125, 180, 220},
        {ui::TextAnchor::LowerRight, 150, 200, 260, 300},
    };
    for (const auto& c : cases) {
        ui::Text* label = MakeLabel("Hi", {0, 100, 200, 200}, c.alignment);
        Draw();
        const InkArea ink = FindInk(*frame);
        const std::string where = "alignment " + std::to_string(static_cast<int>(c.alignment));
        ASSERT_GT(ink.count, 20) << where;
        EXPECT_GE(ink.left, c.fromColumn) << where;
        EXPECT_LE(ink.right, c.toColumn) << where;
        EXPECT_GE(ink.top, c.fromRow) << where;
        EXPECT_LE(ink.bottom, c.toRow) << where;
        engine::Destroy(&label->gameObject());
        Frame();
    }
}

TEST_F(RenderText, ColourAndAlphaTintTheGlyphs) {
    ui::Text* label = MakeLabel("MMMM", {20, 250, 160, 100});
    label->color = {1, 0, 0, 1};
    Draw();
    const InkArea red = FindInk(*frame);
    ASSERT_GT(red.count, 100);
    EXPECT_TRUE(testsupport::ColorNear(red.darkest, testsupport::kRed, 8));

    label->color = {0, 0, 0, 0.5f};
    Draw();
    const InkArea faded = FindInk(*frame);
    EXPECT_GT(faded.darkest.r, 110);  // half-way from white to black at most
    EXPECT_LT(faded.darkest.r, 145);
}

TEST_F(RenderText, GlyphsFollowTheScreenScale) {
    MakeLabel("MMMM", {20, 250, 160, 100});
    Draw();
    const InkArea small = FindInk(*frame);
    auto doubled = render::OffscreenBackend::Create(2 * kWidth, 2 * kHeight);
    ASSERT_TRUE(doubled);
    doubled->Draw();
    const InkArea large = FindInk(*doubled->Capture());

    ASSERT_GT(small.count, 0);
    EXPECT_NEAR(large.right - large.left, 2 * (small.right - small.left), 4);
    EXPECT_NEAR(large.bottom - large.top, 2 * (small.bottom - small.top), 4);
    EXPECT_NEAR(large.left, 2 * small.left, 3);
}

TEST_F(RenderText, ArabicLettersOfALatinLabelComeFromTheArabicFontOnTheLatinBaseline) {
    ui::Text* label = MakeLabel("\uFEB3\uFEFC\uFEE1", {20, 250, 160, 100});
    Draw();
    const InkArea inLatinLabel = FindInk(*frame);
    label->fontName = ui::kArabicFontName;
    Draw();
    const InkArea inArabicLabel = FindInk(*frame);
    ASSERT_GT(inArabicLabel.count, 50);
    EXPECT_EQ(inLatinLabel.count, inArabicLabel.count);
    EXPECT_EQ(inLatinLabel.left, inArabicLabel.left);
    EXPECT_EQ(inLatinLabel.right, inArabicLabel.right);

    // An alef (no descender) between Latin letters ends where they end, on their baseline.
    label->fontName = ui::kDefaultFontName;
    label->text = "oo\uFE8Doo";
    Draw();
    const InkArea mixed = FindInk(*frame);
    label->text = "ooooo";
    Draw();
    EXPECT_NEAR(mixed.bottom, FindInk(*frame).bottom, 2);
}

TEST_F(RenderText, LabelInAMissingFontIsSkippedWithOneLogLine) {
    MakeLabel("Hello", {20, 250, 160, 100})->fontName = "NoSuchFace";
    Draw();
    Draw();
    EXPECT_EQ(FindInk(*frame).count, 0);
    EXPECT_EQ(log.Count("Render: no font file for NoSuchFace"), 1);
}

}  // namespace
