// What is not drawn, and how canvas groups fade what is.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using testsupport::ColorNear;
using testsupport::kBlack;
using testsupport::kWhite;

class RenderVisibility : public testsupport::RenderCanvasFixture {};

TEST_F(RenderVisibility, CanvasGroupsFadeTheirWholeBranch) {
    struct Case {
        const char* label;
        float outerAlpha;
        float innerAlpha;
        float colorAlpha;
        bool outerEnabled;
        uint8_t grey;
    };
    // White over the black background shows the product of the alphas directly: 0.5 × 0.5 × 255 is
    // 63.75, so 64. Were the disabled group counted, the last case would give 64 instead of 255.
    const Case cases[] = {
        {"one group at half", 0.5f, 1, 1, true, 128},
        {"groups multiply", 0.5f, 0.5f, 1, true, 64},
        {"with the colour's own alpha", 1, 0.5f, 0.5f, true, 64},
        {"a disabled group does not fade", 0.25f, 1, 1, false, 255},
    };
    for (const auto& c : cases) {
        auto* outer = testsupport::MakeBox("Outer", canvasObject, {0, 0, 200, 400});
        auto* outerGroup = outer->AddComponent<ui::CanvasGroup>();
        outerGroup->alpha = c.outerAlpha;
        outerGroup->SetEnabled(c.outerEnabled);
        auto* inner = testsupport::MakeBox("Inner", outer, {0, 0, 200, 400});
        inner->AddComponent<ui::CanvasGroup>()->alpha = c.innerAlpha;
        MakeImage("White", {50, 50, 100, 100}, {1, 1, 1, c.colorAlpha}, inner);
        Draw();
        EXPECT_TRUE(ColorNear(At(100, 100), {c.grey, c.grey, c.grey, 255})) << c.label;
        engine::Destroy(outer);
        // The frame lets the destruction take effect. A white box left from this case would shine
        // through the next one's and spoil its grey.
        Frame();
    }
}

TEST_F(RenderVisibility, HiddenGraphicsAreNotDrawn) {
    struct Case {
        const char* label;
        // Each entry gets only the image and climbs from there: its parent is the case's panel,
        // its grandparent the canvas.
        std::function<void(ui::Image&)> hide;
    };
    const Case cases[] = {
        {"inactive object", [](ui::Image& image) { image.gameObject().SetActive(false); }},
        {"inactive parent", [](ui::Image& image) { image.gameObject().parent()->SetActive(false); }},
        {"inactive canvas", [](ui::Image& image) { image.gameObject().parent()->parent()->SetActive(false); }},
        {"disabled image", [](ui::Image& image) { image.SetEnabled(false); }},
        {"clear colour", [](ui::Image& image) { image.color.a = 0; }},
        {"empty fill", [](ui::Image& image) { image.fillAmount = 0; }},
        {"group fully faded", [](ui::Image& image) { image.gameObject().AddComponent<ui::CanvasGroup>()->alpha = 0; }},
    };
    for (const auto& c : cases) {
        auto* panel = testsupport::MakeBox("Panel", canvasObject, {0, 0, 200, 400});
        ui::Image* image = MakeImage("White", {50, 50, 100, 100}, media::Color::white, panel);
        Draw();
        // The same pixel must be white first; otherwise black afterwards could simply mean that
        // the image never was there.
        ASSERT_TRUE(ColorNear(At(100, 100), kWhite)) << c.label << ": drawn before hiding";
        c.hide(*image);
        Draw();
        EXPECT_TRUE(ColorNear(At(100, 100), kBlack)) << c.label;
        // The canvas is shared by the whole loop, and one case switches it off. Left inactive, it
        // would fail the white check of each case after that.
        canvasObject->SetActive(true);
        engine::Destroy(panel);
        Frame();
    }
}

TEST_F(RenderVisibility, DisabledPlaceholderLabelIsNotDrawn) {
    auto* background = MakeImage("Background", {0, 0, 200, 400});
    auto* placeholder = testsupport::MakeBox("Placeholder", &background->gameObject(), {0, 0, 200, 400})->AddComponent<ui::Text>();
    placeholder->text = "MMMMMMMM";
    placeholder->fontSize = 60;
    placeholder->color = media::Color::black;
    // Draws anew and counts dark pixels, each comparison adding 0 or 1. Red alone is enough to
    // look at, since the scene has only black text on white.
    auto darkPixels = [&] {
        Draw();
        int dark = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) dark += frame->GetPixel(x, y).r < 128;
        return dark;
    };
    placeholder->SetEnabled(false);
    EXPECT_EQ(darkPixels(), 0);
    // The counterpart that gives the zero above its meaning: the same label, once enabled, does
    // leave dark pixels.
    placeholder->SetEnabled(true);
    EXPECT_GT(darkPixels(), 0);
}

}  // namespace
