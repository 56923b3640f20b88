// A frame is drawn again only when something on screen changed: every change of what a graphic shows
// or where draws exactly one frame, a running tween draws every frame until it ends, and an unchanged
// screen draws nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenFactories.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using testsupport::kRed;

// Exercises DrawFrameIfChanged, which draws when the scene differs from the last drawn frame and
// tells whether it did. The fixture puts two images and a label on one canvas; the tests alter one
// thing and ask again, often twice, because a call that draws also makes the new state the one to
// compare with. Direct changes to a graphic are noticed at once, while the tween needs Frame() to
// let time pass.
class RenderRedraw : public testsupport::RenderCanvasFixture {
protected:
    ui::Image* panel = MakeImage("Panel", {20, 20, 100, 100}, {0, 0, 1, 1});
    ui::Image* picture = MakeImage("Picture", {20, 200, 60, 60});
    ui::Text* label = testsupport::MakeBox("Label", canvasObject, {20, 300, 160, 40})->AddComponent<ui::Text>();

    // Runs after the member initialisers, so picture and label already exist; those in turn rely
    // on canvasObject, which the base class has built before them.
    RenderRedraw() {
        picture->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, kRed));
        label->text = "Ready";
    }
    bool Drew() { return screen->renderer().DrawFrameIfChanged(); }
};

TEST_F(RenderRedraw, EachChangeDrawsOneFrameAndAnUnchangedScreenNone) {
    ASSERT_TRUE(screen);
    EXPECT_TRUE(Drew()) << "the first frame";
    EXPECT_FALSE(Drew()) << "nothing changed";
    struct Case {
        const char* label;
        std::function<void()> change;
    };
    // The cases build on each other, so their order counts: the Button added by one is fetched by
    // the next, and the hidden or disabled panel is brought back before later cases. The new
    // picture has the size and colours of the old one, so comparing looks alone would miss it.
    const Case cases[] = {
        {"colour", [&] { panel->color = {0, 1, 0, 1}; }},
        {"pressed tint", [&] { panel->stateTint = {0.8f, 0.8f, 0.8f, 1}; }},
        {"a widget refusing presses", [&] { panel->gameObject().AddComponent<ui::Button>()->interactable = false; }},
        {"the widget taking presses again", [&] { panel->gameObject().GetComponent<ui::Button>()->interactable = true; }},
        {"fill", [&] { panel->fillAmount = 0.5f; }},
        {"fill by a pixel", [&] { panel->fillAmount += 1.0f / 100; }},
        {"moved", [&] { panel->gameObject().rect.anchoredPosition.x += 1; }},
        {"scaled", [&] { panel->gameObject().rect.localScale = {1.1f, 1.1f, 1}; }},
        {"child added", [&] { MakeImage("Inside", {90, 90, 20, 20}, media::Color::white, &panel->gameObject()); }},
        {"clipped by a scroll view", [&] { panel->gameObject().AddComponent<ui::ScrollRect>(); }},
        {"turned", [&] { panel->gameObject().rect.localEulerAngles.z = 10; }},
        {"hidden", [&] { panel->gameObject().SetActive(false); }},
        {"shown", [&] { panel->gameObject().SetActive(true); }},
        {"graphic disabled", [&] { panel->SetEnabled(false); }},
        {"graphic enabled", [&] { panel->SetEnabled(true); }},
        {"faded by a group", [&] { canvasObject->AddComponent<ui::CanvasGroup>()->alpha = 0.5f; }},
        {"text", [&] { label->text = "Steady"; }},
        {"font size", [&] { label->fontSize = 20; }},
        {"alignment", [&] { label->alignment = ui::TextAnchor::MiddleCenter; }},
        // A video's next frame: a new picture of the same size in the same image.
        {"new picture", [&] { picture->sprite = testsupport::SpriteOf(testsupport::TwoToneTexture(kRed, kRed)); }},
        {"sprite cut anew", [&] { picture->sprite->rect.width = 4; }},
        {"object added", [&] { MakeImage("Added", {150, 20, 20, 20}); }},
        {"render scale", [&] { SDL_RenderSetScale(screen->renderer().target(), 0.5f, 0.5f); }},
    };
    for (const Case& c : cases) {
        c.change();
        // The first call takes in the change; the second fails if some value keeps comparing as
        // different.
        EXPECT_TRUE(Drew()) << c.label << ": not drawn";
        EXPECT_FALSE(Drew()) << c.label << ": drawn again without a change";
    }
}

TEST_F(RenderRedraw, ATweenDrawsEveryFrameUntilItEnds) {
    ASSERT_TRUE(screen);
    // Uses up the first frame, so that the count below holds the tween's frames alone.
    Drew();
    // The box's centre starts at (70, 70), so this is 10 units each way in about 30 frames, a
    // third of a pixel a frame on average: a move below one pixel still counts as a change.
    ui::DoAnchorPos(panel->gameObject(), {80, 80}, 0.5f);
    int drawn = 0, frames = 0;
    // Twice the tween's length, so draws that go on after its end would push the count past 30.
    for (; frames < 60; ++frames) {
        Frame();
        drawn += Drew();
    }
    // 0.5 s at 60 frames a second, then still.
    EXPECT_NEAR(drawn, 30, 1);
    EXPECT_FALSE(Drew());
}

TEST_F(RenderRedraw, ABarFilledByLessThanAPixelIsNotDrawnAgain) {
    ASSERT_TRUE(screen);
    panel->fillAmount = 0.505f;  // 50.5 of the bar's 100 pixels
    Drew();
    // Now 50.9 pixels, still within the pixel that 50.5 reached; the next step makes it 51.1.
    panel->fillAmount += 0.4f / 100;
    EXPECT_FALSE(Drew());
    panel->fillAmount += 0.2f / 100;  // past 51
    EXPECT_TRUE(Drew());
}

TEST_F(RenderRedraw, AnInvalidatedTargetIsDrawnAgain) {
    ASSERT_TRUE(screen);
    Drew();
    // Nothing in the scene changes here, so the draw that follows comes from the invalidation
    // alone, which is good for one frame.
    screen->renderer().Invalidate();
    EXPECT_TRUE(Drew());
    EXPECT_FALSE(Drew());
}

}  // namespace
