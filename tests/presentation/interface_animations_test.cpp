// Entrance animations of panels and the pulse of faders, on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "presentation/Fader.h"
#include "presentation/UIAnimController.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Style = UIAnimController::AnimationStyle;

// Each test gets a fresh panel and adds the animation component itself, because the style has to
// be chosen before the component wakes.
class InterfaceAnimations : public testsupport::EngineFixture {
protected:
    GameObject* panel = GameObject::Create("Panel");

    UIAnimController* Animated(Style style, bool resetScale = false) {
        UIAnimController* anim;
        {
            // The inner block ends before the frame below, so the style and the scale flag are set
            // by the time the component starts.
            engine::MainLoop::AwakeDeferral asInAScene;
            anim = panel->AddComponent<UIAnimController>();
            anim->thisAnimStyle = style;
            anim->resetScale = resetScale;
        }
        Frame();
        return anim;
    }
    // Lets a frame pass while hidden, so hiding and showing are not merged into one. The caller
    // advances the clock afterwards.
    void Reshow() {
        panel->SetActive(false);
        Frame();
        panel->SetActive(true);
    }
};

// With resetScale, hiding sets the scale to zero at once, without waiting for a frame. One frame
// after showing, the panel is near 0.35 instead of growing from zero, and 0.4 s later it is
// exactly at full size.
TEST_F(InterfaceAnimations, PopupGrowsFromItsStartScaleAndIsCollapsedWhileHidden) {
    Animated(Style::Popup, true);
    Advance(0.5);
    EXPECT_EQ(panel->rect.localScale, (Vec3{1, 1, 1}));
    panel->SetActive(false);
    EXPECT_EQ(panel->rect.localScale, (Vec3{0, 0, 0}));
    panel->SetActive(true);
    Frame();
    EXPECT_NEAR(panel->rect.localScale.x, 0.35f, 0.05f);
    Advance(0.4);
    EXPECT_EQ(panel->rect.localScale, (Vec3{1, 1, 1}));
}

// The climb is relative to where the panel stands: the first showing ends at y = 50 and the second
// at 100. The fractional start is rounded away, so x goes from 0.4 to 0.
TEST_F(InterfaceAnimations, JumpClimbsItsOffsetAtEveryShowing) {
    panel->rect.anchoredPosition = {0.4f, 0.3f};
    Animated(Style::JumpAnim);
    // Six steps of 0.27 s sample the first 1.62 s, which catches positions during the jump as well
    // as at its end.
    for (int step = 0; step < 6; ++step) {
        Advance(0.27);
        const Vec2 at = panel->rect.anchoredPosition;
        EXPECT_TRUE(at.x == std::round(at.x) && at.y == std::round(at.y)) << "snapped to whole units";
    }
    Advance(0.5);
    EXPECT_EQ(panel->rect.anchoredPosition, (Vec2{0, 50}));
    Reshow();
    Advance(2.1);
    EXPECT_EQ(panel->rect.anchoredPosition, (Vec2{0, 100}));
}

// Interrupts an animation after 0.1 s, either by hiding the panel or by calling Animate again. An
// interrupted jump still counts in full: 50 from the first and 50 from the second give 100.
TEST_F(InterfaceAnimations, PanelHiddenOrShownAgainMidAnimationIsNotLeftDistorted) {
    struct Case {
        Style style;
        bool hiddenBeforeReshow;
    };
    for (const Case c : {Case{Style::PunchAnim, true}, Case{Style::PunchAnim, false}, Case{Style::JumpAnim, true},
                         Case{Style::JumpAnim, false}}) {
        // The panel is shared by the cases, so its position must return to zero or the expected
        // 100 would grow with each jump case.
        panel->rect = {};
        auto* anim = Animated(c.style);
        Advance(0.1);  // mid-punch, mid-jump
        if (c.hiddenBeforeReshow) {
            panel->SetActive(false);
            EXPECT_EQ(panel->rect.localScale, (Vec3{1, 1, 1}));
            panel->SetActive(true);
        } else {
            anim->Animate();
        }
        Advance(2.5);
        EXPECT_EQ(panel->rect.localScale, (Vec3{1, 1, 1})) << static_cast<int>(c.style);
        if (c.style == Style::JumpAnim) {
            EXPECT_EQ(panel->rect.anchoredPosition, (Vec2{0, 100}));
        }
        // Removes the component, and the frame completes that, so the next case does not run two
        // animations on one panel.
        engine::Destroy(anim);
        Frame();
    }
}

// Here hiding collapses the panel although its style is not the popup. Showing must bring the
// scale back to 1, or the panel would stay invisible.
TEST_F(InterfaceAnimations, PunchOrJumpWithResetScaleIsShownAtItsScaleAgain) {
    for (const Style style : {Style::PunchAnim, Style::JumpAnim}) {
        panel->rect = {};
        auto* anim = Animated(style, true);
        Advance(2.5);
        panel->SetActive(false);
        EXPECT_EQ(panel->rect.localScale, (Vec3{0, 0, 0}));
        panel->SetActive(true);
        Advance(2.5);
        EXPECT_EQ(panel->rect.localScale, (Vec3{1, 1, 1})) << static_cast<int>(style);
        engine::Destroy(anim);
        Frame();
    }
}

class Fading : public testsupport::EngineFixture {
protected:
    GameObject* object = GameObject::Create("Hint");
    // Uses `object`, so it must be declared after it: members are initialised in order of
    // declaration.
    ui::Text* label = object->AddComponent<ui::Text>();
    Fader* fader = nullptr;

    void SetUp() override {
        label->color.a = 1;
        engine::MainLoop::AwakeDeferral asInAScene;
        fader = object->AddComponent<Fader>();
        fader->textToFade = label;
    }
};

TEST_F(Fading, FirstShowingPulsesForAsLongAsTheLabelIsShown) {
    // Sampled a few frames after each turn, which the routine takes a frame after the fade ended.
    Advance(1.55);
    EXPECT_NEAR(label->color.a, 0.2f, 0.05f);
    Advance(1.5);
    EXPECT_NEAR(label->color.a, 1, 0.05f);
    Advance(1.5);
    EXPECT_NEAR(label->color.a, 0.2f, 0.05f);
}

// Hiding stops the turning but not the fade in progress: alpha still reaches 0.2 and is not
// brought back up.
TEST_F(Fading, HiddenMidFadeFinishesThatFadeAndStays) {
    Advance(0.5);
    object->SetActive(false);
    Advance(1.5);
    EXPECT_NEAR(label->color.a, 0.2f, 0.01f);
    Advance(3);
    EXPECT_NEAR(label->color.a, 0.2f, 0.01f);
}

TEST_F(Fading, LaterShowingRunsOnePulse) {
    Advance(0.5);
    object->SetActive(false);
    Advance(2);
    object->SetActive(true);
    // Long enough for a fade down and a fade up of 1.5 s each. A repeating pulse would be well
    // below 1 after the further 2 s.
    Advance(3.1);
    EXPECT_NEAR(label->color.a, 1, 0.01f);
    Advance(2);
    EXPECT_NEAR(label->color.a, 1, 0.01f);  // no second pulse
    EXPECT_FALSE(fader->canFade);
}

}  // namespace
