// Tweens stepped on the main loop's virtual clock: easing, loops, delay, completion and kill,
// destroyed targets, callbacks that start and kill tweens, and the property of each factory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using ui::Ease;
using ui::LoopType;

// Tests create tweens, move time with Advance or Frame, then read the target's properties. Time
// does not pass by itself, so the expected values can be worked out exactly from the easing
// formulas.
class UiTween : public testsupport::EngineFixture {
protected:
    GameObject* box = GameObject::Create("Box");
};

TEST_F(UiTween, EaseShapesTheValueAtEachTime) {
    struct Case {
        std::optional<Ease> ease;  // none: the default
        // Seconds into a tween that lasts one second, so it is also the fraction of the way
        // through.
        double at;
        float x;
    };
    // The values are 100 times the eased progress. InQuad at 0.5 gives 0.5² = 0.25, so 25; OutQuad
    // gives 1 - 0.5² = 0.75, so 75; InOutQuad at 0.25 gives 2 × 0.25² = 0.125, so 12.5. OutBack
    // passes the target before it settles, hence 108.02 at 0.7. The row without an ease expects
    // the OutQuad value, which pins the default.
    const Case cases[] = {
        {Ease::Linear, 0.5, 50},     {Ease::Linear, 0.25, 25},    {Ease::InQuad, 0.5, 25},
        {Ease::OutQuad, 0.5, 75},    {std::nullopt, 0.5, 75},     {Ease::InOutQuad, 0.25, 12.5f},
        {Ease::InOutQuad, 0.75, 87.5f}, {Ease::OutCubic, 0.5, 87.5f}, {Ease::InOutSine, 0.25, 14.645f},
        {Ease::InOutSine, 0.5, 50},  {Ease::OutBack, 0.7, 108.02f}, {Ease::OutBack, 1.0, 100},
    };
    for (const auto& c : cases) {
        // A new object for each case: most of these tweens are still running when the next case
        // starts, and they would write to a shared one.
        GameObject* mover = GameObject::Create("Mover");
        auto tween = ui::DoAnchorPos(*mover, {100, 0}, 1);
        if (c.ease) tween->SetEase(*c.ease);
        Advance(c.at);
        EXPECT_NEAR(mover->rect.anchoredPosition.x, c.x, 0.01f)
            << "ease " << (c.ease ? static_cast<int>(*c.ease) : -1) << " at " << c.at;
    }
}

TEST_F(UiTween, YoyoLoopsRunBackAndForthThenAFollowUpStartsWhereTheyEnded) {
    box->rect.localScale = {1, 1, 1};
    // Three yoyo loops go 1 to 0.7, back to 1, and to 0.7 again, so an odd count ends at the far
    // value. The follow-up then starts from 0.7 at 1.5 s: a quarter second later it is at 0.7 -
    // 0.75 × 0.2 = 0.55.
    ui::DoScale(*box, {0.7f, 0.7f, 0.7f}, 0.5f)->SetLoops(3, LoopType::Yoyo)->OnComplete([this] {
        ui::DoScale(*box, {0.5f, 0.5f, 0.5f}, 0.5f);
    });
    // Every quarter second. A backward loop retraces the forward one: 0.25 s into either, the eased
    // progress is 0.75 of the way from 1 to 0.7.
    const float expected[] = {0.775f, 0.7f, 0.775f, 1.0f, 0.775f, 0.7f, 0.55f, 0.5f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        Advance(0.25);
        EXPECT_NEAR(box->rect.localScale.x, expected[i], 1e-4f) << "at " << 0.25 * static_cast<double>(i + 1) << " s";
    }
    // Compared without tolerance: the last step has to land on the target itself, not on an eased
    // value close to it.
    EXPECT_EQ(box->rect.localScale, (Vec3{0.5f, 0.5f, 0.5f}));
}

TEST_F(UiTween, PunchSwingsAroundTheStartAndEndsExactlyOnIt) {
    struct Case {
        float elasticity;
        bool swingsPastStart;
    };
    // With elasticity 1 the swing also goes below the starting scale; with 0 it comes back to the
    // start without crossing it.
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        box->rect.localScale = {1, 1, 1};
        ui::DoPunchScale(*box, {0.5f, 0.5f, 0}, 1, 5, c.elasticity);
        float lowest = 1, highest = 1;
        // Sixty frames cover the one-second tween. The extremes fall somewhere between start and
        // end, so the scale is sampled after every frame.
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            lowest = std::min(lowest, box->rect.localScale.x);
            highest = std::max(highest, box->rect.localScale.x);
        }
        EXPECT_GT(highest, 1.3f) << c.elasticity;
        // The start of 1 plus the punch of 0.5 is the ceiling.
        EXPECT_LE(highest, 1.5f) << c.elasticity;
        // The margin below 1 keeps a rounding error from counting as a swing past the start.
        EXPECT_EQ(lowest < 0.999f, c.swingsPastStart) << c.elasticity;
        EXPECT_EQ(box->rect.localScale, (Vec3{1, 1, 1})) << c.elasticity;
    }
}

TEST_F(UiTween, ShakeStaysWithinStrengthOfTheStartAndEndsExactlyOnIt) {
    struct Case {
        float randomness;
        bool snapping;
        bool fadeOut;
    };
    // The rows vary randomness, whole-number snapping and fade-out together, and the bounds below
    // have to hold for each combination.
    const Case cases[] = {{90, false, true}, {0, false, false}, {45, true, false}};
    const Vec2 start{10, -20};
    for (const auto& c : cases) {
        box->rect.anchoredPosition = start;
        ui::DoShakeAnchorPos(*box, 1, 30, 10, c.randomness, c.snapping, c.fadeOut);
        float farthest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            const Vec2 offset = box->rect.anchoredPosition - start;
            farthest = std::max(farthest, std::hypot(offset.x, offset.y));
            if (c.snapping) {
                // The start has whole coordinates, so a snapped position also lies a whole number
                // of units from it on both axes.
                EXPECT_EQ(offset, (Vec2{std::round(offset.x), std::round(offset.y)}));
            }
        }
        // A lower bound as well, since a shake that never moved would pass the upper one.
        EXPECT_GT(farthest, 20) << c.randomness;
        // The strength is 30. Snapping can add up to half a unit on each axis, about 0.71 in
        // length, so a snapped offset may reach 30.71. Without snapping there is room for float
        // error alone.
        EXPECT_LE(farthest, c.snapping ? 31 : 30.001f) << c.randomness;
        EXPECT_EQ(box->rect.anchoredPosition, start) << c.randomness;
    }
}

TEST_F(UiTween, DelayedTweenWaitsThenStartsFromTheValueItFindsThen) {
    ui::DoAnchorPos(*box, {100, 0}, 1)->SetDelay(0.5f)->SetEase(Ease::Linear);
    Advance(0.25);
    EXPECT_EQ(box->rect.anchoredPosition, (Vec2{0, 0}));
    box->rect.anchoredPosition = {50, 0};  // moved while the tween waits
    // One second has now passed: half of it was delay and half was running time. Halfway from 50
    // to 100 is 75; a start value taken when the tween was created would give 50.
    Advance(0.75);
    EXPECT_NEAR(box->rect.anchoredPosition.x, 75, 0.01f);
    Advance(0.5);
    EXPECT_EQ(box->rect.anchoredPosition, (Vec2{100, 0}));
}

TEST_F(UiTween, CompletionCallbackRunsOnceAfterTheLastLoop) {
    int completed = 0;
    ui::DoScale(*box, {2, 2, 2}, 0.5f)->SetLoops(2)->OnComplete([&] { ++completed; });
    // This is halfway through the second of two half-second loops, so the end of the first loop
    // must not have called back.
    Advance(0.75);
    EXPECT_EQ(completed, 0);
    Advance(0.25);
    EXPECT_EQ(completed, 1);
    // More time after the end shows that a finished tween does not call back again.
    Advance(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(UiTween, InfiniteLoopsKeepRestartingWithoutCompleting) {
    bool completed = false;
    ui::DoAnchorPos(*box, {100, 0}, 1)->SetEase(Ease::Linear)->SetLoops(-1)->OnComplete([&] { completed = true; });
    // Ten full loops and a quarter of the eleventh. Each loop starts again from 0, so the linear
    // position is 25.
    Advance(10.25);
    EXPECT_NEAR(box->rect.anchoredPosition.x, 25, 0.01f);
    EXPECT_FALSE(completed);
}

TEST_F(UiTween, KillStopsInPlaceAndCompletingKillJumpsToTheEnd) {
    GameObject* other = GameObject::Create("Other");
    int stoppedCalls = 0, completedCalls = 0;
    auto stopped = ui::DoAnchorPos(*box, {100, 0}, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++stoppedCalls; });
    // Endless loops cannot finish by themselves, so the one completion counted below has to come
    // from Kill(true).
    auto completed = ui::DoAnchorPos(*other, {100, 0}, 1)->SetLoops(-1)->OnComplete([&] { ++completedCalls; });
    Advance(0.5);
    stopped->Kill();
    completed->Kill(true);
    Advance(1);
    // If this still acted on the killed tween, box would jump to 100 and stoppedCalls would become
    // 1.
    stopped->Kill(true);  // already over: no effect
    EXPECT_NEAR(box->rect.anchoredPosition.x, 50, 0.01f);
    EXPECT_EQ(other->rect.anchoredPosition, (Vec2{100, 0}));
    EXPECT_EQ(stoppedCalls, 0);
    EXPECT_EQ(completedCalls, 1);
}

TEST_F(UiTween, KillAllStopsTheTweensOfOneObjectAndOfItsGraphics) {
    auto* image = box->AddComponent<ui::Image>();
    GameObject* other = GameObject::Create("Other");
    bool anyCompleted = false;
    ui::DoAnchorPos(*box, {100, 0}, 1)->OnComplete([&] { anyCompleted = true; });
    // The target of this tween is the Image component and not the object, yet KillAll on the
    // object has to stop it too.
    ui::DoFade(*image, 0, 1)->OnComplete([&] { anyCompleted = true; });
    ui::DoAnchorPos(*other, {100, 0}, 1);
    Advance(0.5);
    // Both values are taken midway, so a tween that survived KillAll would move them during the
    // next second.
    const Vec2 position = box->rect.anchoredPosition;
    const float alpha = image->color.a;
    ui::Tweens::KillAll(*box);
    Advance(1);
    EXPECT_EQ(box->rect.anchoredPosition, position);
    EXPECT_EQ(image->color.a, alpha);
    EXPECT_FALSE(anyCompleted);
    // The tween on the other object works as a control: it runs to its end although KillAll was
    // called in between.
    EXPECT_EQ(other->rect.anchoredPosition, (Vec2{100, 0}));
}

TEST_F(UiTween, DestroyedTargetStopsItsTweenWithoutCallingBack) {
    GameObject* holder = GameObject::Create("Holder");
    auto* fill = holder->AddComponent<ui::Image>();
    bool anyCompleted = false;
    ui::DoAnchorPos(*box, {100, 0}, 1)->OnComplete([&] { anyCompleted = true; });
    ui::DoFillAmount(*fill, 0, 1)->OnComplete([&] { anyCompleted = true; });
    Advance(0.5);
    // Both tweens have half a second left. One loses its whole object, the other just the
    // component it animates.
    engine::Destroy(box);
    engine::Destroy(fill);  // the component only; its object stays
    Advance(1);
    EXPECT_FALSE(anyCompleted);
    // Confirms that the component is really gone while the object that held it can still be used.
    EXPECT_EQ(holder->GetComponent<ui::Image>(), nullptr);
}

TEST_F(UiTween, CallbacksMayStartAndKillTweensDuringThePass) {
    GameObject* other = GameObject::Create("Other");
    std::shared_ptr<ui::Tween> later;  // its turn in the pass comes after the callback
    Vec2 killedAt;
    // The callback runs at 0.5 s. It captures later by reference, so the assignment further down
    // is in place by then.
    ui::DoScale(*box, {2, 2, 2}, 0.5f)->OnComplete([&] {
        later->Kill();
        killedAt = other->rect.anchoredPosition;
        // The chain follows the clock without losing time: this tween runs from 0.5 s to 1 s, and
        // the one started by its own callback from 1 s to 1.5 s.
        ui::DoAnchorPos(*box, {0, 50}, 0.5f)->OnComplete([&] { ui::DoAnchorPos(*box, {0, 0}, 0.5f); });
    });
    later = ui::DoAnchorPos(*other, {100, 0}, 2);
    Advance(1);
    EXPECT_EQ(box->rect.anchoredPosition, (Vec2{0, 50}));
    Advance(0.5);
    EXPECT_EQ(box->rect.anchoredPosition, (Vec2{0, 0}));
    // The kill came earlier in the same pass than the turn of this tween, so even that pass must
    // not move the object any further.
    EXPECT_EQ(other->rect.anchoredPosition, killedAt);
}

TEST_F(UiTween, EachFactoryAnimatesItsProperty) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ui::Tween>(GameObject&)> start;
        std::function<float(const GameObject&)> read;
        float atHalf, atEnd;
    };
    // Looks the image up on the object it is given, so the same case functions work for the object
    // created in each round.
    const auto image = [](const GameObject& o) { return o.GetComponent<ui::Image>(); };
    // Each tween lasts one second and is made linear below, so atHalf is the midpoint of start and
    // target: a scale of 1 to 3 gives 2, a fill of 1 to 0.2 gives 0.6. The jump is listed twice
    // because it drives both axes: x moves evenly while y peaks at 30 halfway and is back at 0 at
    // the end.
    const Case cases[] = {
        {"move", [](GameObject& o) { return ui::DoAnchorPos(o, {100, 40}, 1); },
         [](const GameObject& o) { return o.rect.anchoredPosition.x; }, 50, 100},
        {"scale", [](GameObject& o) { return ui::DoScale(o, {3, 3, 3}, 1); },
         [](const GameObject& o) { return o.rect.localScale.y; }, 2, 3},
        {"rotate", [](GameObject& o) { return ui::DoRotateZ(o, 90, 1); },
         [](const GameObject& o) { return o.rect.localEulerAngles.z; }, 45, 90},
        {"fade", [&](GameObject& o) { return ui::DoFade(*image(o), 0, 1); },
         [&](const GameObject& o) { return image(o)->color.a; }, 0.5f, 0},
        {"fill", [&](GameObject& o) { return ui::DoFillAmount(*image(o), 0.2f, 1); },
         [&](const GameObject& o) { return image(o)->fillAmount; }, 0.6f, 0.2f},
        {"jump across", [](GameObject& o) { return ui::DoJumpAnchorPos(o, {100, 0}, 30, 1, 1); },
         [](const GameObject& o) { return o.rect.anchoredPosition.x; }, 50, 100},
        {"jump height", [](GameObject& o) { return ui::DoJumpAnchorPos(o, {100, 0}, 30, 1, 1); },
         [](const GameObject& o) { return o.rect.anchoredPosition.y; }, 30, 0},
    };
    for (const auto& c : cases) {
        GameObject* object = GameObject::Create(c.name);
        // Needed by the fade and fill cases, which dereference the image; the other cases ignore
        // it.
        object->AddComponent<ui::Image>();
        c.start(*object)->SetEase(Ease::Linear);
        Advance(0.5);
        EXPECT_NEAR(c.read(*object), c.atHalf, 0.01f) << c.name;
        Advance(0.5);
        EXPECT_FLOAT_EQ(c.read(*object), c.atEnd) << c.name;
    }
}

TEST_F(UiTween, UnscaledTweenIgnoresTheTimeScale) {
    GameObject* unscaled = GameObject::Create("Unscaled");
    ui::DoAnchorPos(*box, {100, 0}, 1)->SetEase(Ease::Linear);
    ui::DoAnchorPos(*unscaled, {100, 0}, 1)->SetEase(Ease::Linear)->SetUnscaledTime();
    // Set after both tweens have been created, so the scale has to be read while they run. Half a
    // second of unscaled time is then a quarter second for box, giving 25, and the full half for
    // the other, giving 50.
    engine::Time::SetTimeScale(0.5f);
    Advance(0.5);
    EXPECT_NEAR(box->rect.anchoredPosition.x, 25, 0.01f);
    EXPECT_NEAR(unscaled->rect.anchoredPosition.x, 50, 0.01f);
}

TEST_F(UiTween, InactiveObjectKeepsTweening) {
    // Switched off before the tween is created, so neither the start nor the steps may depend on
    // the object being active.
    box->SetActive(false);
    ui::DoAnchorPos(*box, {100, 0}, 1);
    Advance(1);
    EXPECT_EQ(box->rect.anchoredPosition, (Vec2{100, 0}));
}

}  // namespace
