// Images drawn offscreen: where they land (canvas y grows upwards, pixel rows go down), their sprite's
// orientation, tints, fills, rotation and drawing order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using engine::Vec2;
using media::Color32;
using testsupport::ColorNear;
using testsupport::kBlack;
using testsupport::kBlue;
using testsupport::kGreen;
using testsupport::kRed;
using testsupport::kWhite;

// Each test places images on the canvas, draws, and compares the colours at chosen points with
// what layout, blending and order must give there. MakeImage takes a lower-left corner and a size,
// Draw renders and captures the picture, and ExpectProbes reads that capture, so probes describe
// the latest Draw. Points are in canvas units with y upwards, and the background is black wherever
// nothing is drawn.
struct Probe {
    Vec2 at;
    Color32 expected;
    const char* what;
};

class RenderFrame : public testsupport::RenderCanvasFixture {
protected:
    // Draw must have run first, since the captured frame is null until then. A wrong colour does
    // not stop the loop, so one run reports every bad point; the label tells which table case it
    // belongs to.
    void ExpectProbes(const std::vector<Probe>& probes, const std::string& label = "") {
        for (const auto& probe : probes)
            EXPECT_TRUE(ColorNear(At(probe.at.x, probe.at.y), probe.expected))
                << label << " " << probe.what << " at (" << probe.at.x << ", " << probe.at.y << ")";
    }
};

TEST_F(RenderFrame, ImagesLandWhereTheirRectanglesAre) {
    // This box spans x 10 to 70 and y 10 to 50, so its centre is (40, 30). The green one stands
    // above it near the top, so a picture drawn upside down would swap red and green at the two
    // probes.
    MakeImage("Sprite", {10, 10, 60, 40})->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, kRed));
    MakeImage("Plain", {120, 340, 60, 40}, {0, 0, 1, 1});
    auto* tinted = MakeImage("Tinted", {10, 340, 60, 40}, {0, 1, 0, 1});
    // The tint multiplies the texels, so a white sprite takes on exactly the tint's colour.
    tinted->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kWhite, kWhite));
    MakeImage("TwoTone", {120, 10, 60, 40})->sprite =
        testsupport::SpriteOf(testsupport::TwoToneTexture({255, 255, 0, 255}, {0, 255, 255, 255}));
    auto* wide = MakeImage("Wide", {120, 150, 60, 60});
    // Only the shape of this 8 × 4 part matters, as the texture is white all over. At 2:1 it fits
    // the 60 × 60 square as 60 × 30 in the middle, from y 165 to 195: the probe at 180 is white
    // and the one at 155 black.
    wide->sprite = media::Sprite::Create(testsupport::TwoToneTexture(kWhite, kWhite), {0, 0, 8, 4});
    wide->preserveAspect = true;
    Draw();

    ExpectProbes({
        {{40, 30}, kRed, "sprite near the bottom"},
        {{40, 370}, kGreen, "white sprite tinted green near the top"},
        {{150, 360}, kBlue, "plain rectangle of its colour"},
        {{150, 40}, {255, 255, 0, 255}, "texture's top rows at the image's top"},
        {{150, 20}, {0, 255, 255, 255}, "texture's bottom rows at the image's bottom"},
        {{150, 180}, kWhite, "wide sprite in the middle of its square"},
        {{150, 155}, kBlack, "no sprite below the kept aspect"},
        {{100, 250}, kBlack, "background"},
    });
}

TEST_F(RenderFrame, SeeThroughPartsShowWhatIsBelow) {
    // Created first so that it is drawn first; the blue shows wherever the images above let it
    // through.
    MakeImage("Backdrop", {0, 0, 200, 400}, {0, 0, 1, 1});
    // Upper half opaque red, lower half clear.
    MakeImage("Cutout", {20, 20, 60, 60})->sprite =
        testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, {0, 0, 0, 0}));
    // Half of red over half of blue gives about (128, 0, 128), and ColorNear allows for the
    // rounding.
    auto* faded = MakeImage("Faded", {120, 20, 60, 60}, {1, 1, 1, 0.5f});
    faded->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, kRed));
    auto* turned = MakeImage("Turned", {70, 250, 60, 60});
    turned->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, kRed));
    // Turned by 45 degrees about (100, 280), the square reaches about 42 units from its centre
    // along each axis. The probe at (74, 254) is 26 units off in both directions, 52 in sum, so it
    // lies outside the turned square though inside the unturned one.
    turned->gameObject().rect.localEulerAngles.z = 45;
    Draw();

    ExpectProbes({
        {{50, 70}, kRed, "opaque texels"},
        {{50, 30}, kBlue, "clear texels"},
        {{150, 50}, {128, 0, 128, 255}, "opaque texels under a half-clear tint"},
        {{100, 280}, kRed, "turned picture"},
        {{74, 254}, kBlue, "corner the turn uncovers"},
    });
}

// A fill cuts the picture off and does not squeeze it. Filled by half from the left, both visible
// quarters are red; a sprite squeezed into that half would show blue in the second quarter.
TEST_F(RenderFrame, LinearFillsShowTheirShareOfTheSprite) {
    struct Case {
        const char* label;
        ui::FillMethod method;
        ui::FillOrigin origin;
        bool sprite;
        std::vector<Probe> probes;  // in the image's own square of 100 × 100 at (50, 150)
    };
    // The sprite is red left and blue right for horizontal fills, red above and blue below for vertical.
    const Case cases[] = {
        {"from the left", ui::FillMethod::Horizontal, ui::FillOrigin::Left, true,
         {{{12, 50}, kRed, "first quarter"}, {{37, 50}, kRed, "second quarter"}, {{75, 50}, kBlack, "unfilled"}}},
        {"from the right", ui::FillMethod::Horizontal, ui::FillOrigin::Right, true,
         {{{62, 50}, kBlue, "third quarter"}, {{87, 50}, kBlue, "last quarter"}, {{25, 50}, kBlack, "unfilled"}}},
        {"from the bottom", ui::FillMethod::Vertical, ui::FillOrigin::Bottom, true,
         {{{50, 12}, kBlue, "lowest quarter"}, {{50, 37}, kBlue, "second quarter"}, {{50, 75}, kBlack, "unfilled"}}},
        {"from the top", ui::FillMethod::Vertical, ui::FillOrigin::Top, true,
         {{{50, 87}, kRed, "highest quarter"}, {{50, 62}, kRed, "third quarter"}, {{50, 25}, kBlack, "unfilled"}}},
        {"plain progress bar", ui::FillMethod::Horizontal, ui::FillOrigin::Left, false,
         {{{25, 50}, kWhite, "filled half"}, {{75, 50}, kBlack, "unfilled"}}},
    };
    for (const auto& c : cases) {
        auto* bar = MakeImage(c.label, {50, 150, 100, 100});
        if (c.sprite)
            bar->sprite = testsupport::SpriteOf(
                testsupport::TwoToneTexture(kRed, kBlue, c.method == ui::FillMethod::Horizontal));
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        bar->fillAmount = 0.5f;
        Draw();
        std::vector<Probe> probes = c.probes;
        // The table counts from the image's corner, so (12, 50) becomes the canvas point (62,
        // 200).
        for (auto& probe : probes) probe.at = probe.at + Vec2{50, 150};
        ExpectProbes(probes, c.label);
        // The bar has to be gone before the next case uses the same square, or its filled half
        // would show through where the next one must be black.
        engine::Destroy(&bar->gameObject());
        Frame();
    }
}

TEST_F(RenderFrame, RadialFillCoversTheTurnedShare) {
    struct Case {
        ui::FillOrigin origin;
        bool clockwise;
        float amount;
        bool upperLeft, upperRight, lowerLeft, lowerRight;
    };
    // Each quarter of the amount covers one quadrant, starting at the origin. From the bottom
    // clockwise, 0.5 passes lower left and then upper left; from the left clockwise, 0.75 passes
    // upper left, upper right and lower right.
    const Case cases[] = {
        {ui::FillOrigin::Top, true, 0.25f, false, true, false, false},
        {ui::FillOrigin::Top, false, 0.25f, true, false, false, false},
        {ui::FillOrigin::Bottom, true, 0.5f, true, false, true, false},
        {ui::FillOrigin::Right, false, 0.5f, true, true, false, false},
        {ui::FillOrigin::Left, true, 0.75f, true, true, false, true},
        {ui::FillOrigin::Top, true, 1.0f, true, true, true, true},
    };
    // One dial serves all the cases, so each round sets every fill property that the table varies.
    auto* dial = MakeImage("Dial", {50, 150, 100, 100});
    dial->fillMethod = ui::FillMethod::Radial360;
    for (const auto& c : cases) {
        dial->fillOrigin = c.origin;
        dial->fillClockwise = c.clockwise;
        dial->fillAmount = c.amount;
        Draw();
        const std::string label = "origin " + std::to_string(static_cast<int>(c.origin)) +
                                  (c.clockwise ? " clockwise " : " counter-clockwise ") + std::to_string(c.amount);
        auto shown = [](bool filled) { return filled ? kWhite : kBlack; };
        // The dial's centre is (100, 200) and these are the centres of its quadrants. The fills
        // end on the axes between them, so each probe is well inside or outside the filled part.
        ExpectProbes({{{75, 225}, shown(c.upperLeft), "upper left"},
                      {{125, 225}, shown(c.upperRight), "upper right"},
                      {{75, 175}, shown(c.lowerLeft), "lower left"},
                      {{125, 175}, shown(c.lowerRight), "lower right"}},
                     label);
    }
}

TEST_F(RenderFrame, RadialFillShowsTheMatchingPartOfTheSprite) {
    auto* dial = MakeImage("Dial", {50, 150, 100, 100});
    // Red left and blue right: the filled right half must show blue, the texels it would show on a
    // full dial.
    dial->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, kBlue, true));
    dial->fillMethod = ui::FillMethod::Radial360;
    dial->fillOrigin = ui::FillOrigin::Top;
    dial->fillAmount = 0.5f;  // clockwise from the top: the right half
    Draw();
    ExpectProbes({{{125, 225}, kBlue, "upper right"}, {{125, 175}, kBlue, "lower right"},
                  {{75, 200}, kBlack, "left half"}});
}

TEST_F(RenderFrame, RotationTurnsAnImageAndItsChildrenAboutItsPivot) {
    // Turned upright, the bar covers x 90 to 110 and y 150 to 250, so (140, 200) lies inside it
    // only before the turn.
    auto* bar = MakeImage("Bar", {50, 190, 100, 20});  // centre (100, 200)
    bar->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kGreen, kBlue));
    bar->gameObject().rect.localEulerAngles.z = 90;  // counter-clockwise: upright, its top edge on the left
    auto* badge = MakeImage("Badge", {0, 0, 20, 20}, {1, 0, 0, 1}, &bar->gameObject());
    // MakeImage anchors to the parent's lower-left corner. Anchoring to the centre makes the
    // offset count from the bar's pivot, and replaces the position given above; only the 20 × 20
    // size remains.
    badge->gameObject().rect.anchorMin = badge->gameObject().rect.anchorMax = {0.5f, 0.5f};
    // The quarter turn carries the offset (70, 0) to (0, 70), which puts the badge at (100, 270),
    // clear of the bar's upper end at 250.
    badge->gameObject().rect.anchoredPosition = {70, 0};  // right of the bar's centre before the turn
    Draw();

    ExpectProbes({
        {{94, 240}, kGreen, "upright bar's left side: the sprite's top"},
        {{106, 160}, kBlue, "upright bar's right side: the sprite's bottom"},
        {{140, 200}, kBlack, "where the bar's right end was"},
        {{100, 270}, kRed, "child turned with it to above the centre"},
        {{170, 200}, kBlack, "where the child was"},
    });
}

TEST_F(RenderFrame, LaterSiblingsChildrenAndHigherCanvasesDrawOnTop) {
    auto* parent = MakeImage("Parent", {20, 20, 100, 100}, {1, 0, 0, 1});
    // The area counts from the parent's corner, so the child covers 20 to 60 on the canvas. The
    // later sibling starts at 80, which leaves (70, 70) to the parent alone.
    MakeImage("Child", {0, 0, 40, 40}, {0, 1, 0, 1}, &parent->gameObject());
    MakeImage("LaterSibling", {80, 80, 60, 60}, {0, 0, 1, 1});
    // Created later but sorted lower: drawn underneath the first canvas.
    auto* lowCanvas = testsupport::MakeCanvas("LowCanvas", -1);
    // It covers the whole canvas, so if creation order decided between canvases every probe would
    // be white.
    MakeImage("Backdrop", {0, 0, 200, 400}, media::Color::white, lowCanvas);
    Draw();

    ExpectProbes({
        {{40, 40}, kGreen, "child over its parent"},
        {{70, 70}, kRed, "parent"},
        {{100, 100}, kBlue, "later sibling over the parent"},
        {{180, 300}, kWhite, "lower canvas where nothing covers it"},
    });
}

}  // namespace
