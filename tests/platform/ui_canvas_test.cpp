// Canvas rectangles, screen scaling, object rectangles in canvas space and canvas drawing order.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// Checks how a canvas maps the screen to its own units and how rectangles, drawing order and group
// settings follow from the object tree. Canvas space has y pointing up from the lower-left corner,
// while screen points have y pointing down. WorldRect works down from the canvas through each
// parent, and CanvasGroup values combine along the same branch. The fixture's canvas is created
// first, which matters where creation order breaks a tie.
class UiCanvas : public testsupport::EngineFixture {
protected:
    GameObject* canvasObject = GameObject::Create("Canvas");
    ui::Canvas* canvas = canvasObject->AddComponent<ui::Canvas>();
};

TEST_F(UiCanvas, ScalesTheReferenceResolutionToTheScreen) {
    struct Case {
        const char* label;
        float match;
        Vec2 screen;
        float scale;
        Rect canvasRect;
    };
    // The canvas rectangle is the screen divided by the scale: 540 / 0.5 = 1080. In the blended
    // case the width ratio is 2 and the height ratio 0.5; an even blend gives 1, their geometric
    // mean, where a plain average would give 1.25.
    const Case cases[] = {
        {"no screen yet: the reference resolution", 0, {0, 0}, 1, {0, 0, 1080, 1920}},
        {"half-size screen", 0, {540, 960}, 0.5f, {0, 0, 1080, 1920}},
        {"taller screen, width matched", 0, {1080, 2400}, 1, {0, 0, 1080, 2400}},
        {"wider screen, height matched", 1, {2160, 1920}, 1, {0, 0, 2160, 1920}},
        {"blend of twice as wide and half as tall", 0.5f, {2160, 960}, 1, {0, 0, 2160, 960}},
    };
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        // ScaleFactor is given the screen as an argument, but CanvasRect takes none and depends on
        // this field.
        canvas->screenSize = c.screen;
        EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.scale, 1e-5) << c.label;
        const Rect r = canvas->CanvasRect();
        EXPECT_NEAR(r.width, c.canvasRect.width, 0.01) << c.label;
        EXPECT_NEAR(r.height, c.canvasRect.height, 0.01) << c.label;
    }
}

TEST_F(UiCanvas, ScreenPointsBecomeCanvasPointsWithYFlipped) {
    const Vec2 screen{540, 960};
    EXPECT_EQ(canvas->ScreenToCanvas({0, 0}, screen), (Vec2{0, 1920}));
    // The scale here is 0.5, so x is 270 / 0.5 = 540, and the bottom edge of the screen becomes y
    // = 0.
    EXPECT_EQ(canvas->ScreenToCanvas({270, 960}, screen), (Vec2{540, 0}));
}

TEST_F(UiCanvas, RectanglesAreComputedDownFromTheCanvas) {
    auto* panel = GameObject::Create("Panel", canvasObject);
    panel->rect.anchorMin = {0, 0};
    panel->rect.anchorMax = {1, 1};
    // With stretched anchors sizeDelta is added to the parent's size: 1080 - 100 = 980 wide and
    // 1820 high, which leaves a margin of 50 on each side.
    panel->rect.sizeDelta = {-100, -100};
    auto* badge = GameObject::Create("Badge", panel);
    // Anchors and pivot both sit at the upper left, so the offset runs from the panel's corner
    // (50, 1870) to the badge's own corner (60, 1850). Its height of 50 then puts the lower edge
    // at 1800.
    badge->rect.anchorMin = badge->rect.anchorMax = badge->rect.pivot = {0, 1};
    badge->rect.anchoredPosition = {10, -20};
    badge->rect.sizeDelta = {100, 50};

    EXPECT_EQ(ui::WorldRect(*canvasObject), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(ui::WorldRect(*panel), (Rect{50, 50, 980, 1820}));
    EXPECT_EQ(ui::WorldRect(*badge), (Rect{60, 1800, 100, 50}));
}

TEST_F(UiCanvas, ScaleAppliesAroundEachPivotToTheObjectAndItsChildren) {
    auto* panel = GameObject::Create("Panel", canvasObject);  // 100 x 100 at the centre (540, 960)
    auto* child = GameObject::Create("Child", panel);         // 20 x 20 at the panel's upper-right corner
    child->rect.anchorMin = child->rect.anchorMax = {1, 1};
    child->rect.sizeDelta = {20, 20};
    // Doubling around (540, 960) moves the panel's lower-left corner from (490, 910) to (440,
    // 860). The child's corner at (580, 1000) is 40 from that pivot on both axes, so it moves 80
    // away, to (620, 1040), and its size doubles to 40.
    panel->rect.localScale = {2, 2, 1};

    EXPECT_EQ(ui::WorldRect(*panel), (Rect{440, 860, 200, 200}));
    EXPECT_EQ(ui::WorldRect(*child), (Rect{620, 1040, 40, 40}));
    // Layout still sees the unscaled size.
    EXPECT_EQ(ui::LocalRect(*panel), (Rect{490, 910, 100, 100}));
}

TEST_F(UiCanvas, OuterCanvasesDrawBySortingOrderThenCreation) {
    auto* top = GameObject::Create("Top")->AddComponent<ui::Canvas>();
    top->sortingOrder = 5;
    auto* later = GameObject::Create("Later")->AddComponent<ui::Canvas>();
    auto* nested = GameObject::Create("Nested", &top->gameObject())->AddComponent<ui::Canvas>();
    // A high order on a nested canvas must not lift it into the outer list; it belongs to the
    // drawing of Top.
    nested->sortingOrder = 99;
    auto* hidden = GameObject::Create("Hidden")->AddComponent<ui::Canvas>();
    hidden->gameObject().SetActive(false);

    EXPECT_EQ(ui::Canvas::RootCanvasesInDrawOrder(), (std::vector<ui::Canvas*>{canvas, later, top}));
    EXPECT_EQ(ui::Canvas::RootCanvasOf(nested->gameObject()), top);
}

TEST_F(UiCanvas, CanvasGroupsCombineDownTheirBranch) {
    auto* outer = GameObject::Create("Outer", canvasObject);
    auto* inner = GameObject::Create("Inner", outer);
    auto* outerGroup = outer->AddComponent<ui::CanvasGroup>();
    outerGroup->alpha = 0.5f;
    outerGroup->interactable = false;
    inner->AddComponent<ui::CanvasGroup>()->alpha = 0.5f;

    // Alphas multiply down the branch: 0.5 * 0.5 = 0.25. A single group that refuses interaction
    // is enough to refuse it for everything below.
    EXPECT_FLOAT_EQ(ui::CanvasGroup::EffectiveAlpha(*inner), 0.25f);
    EXPECT_FALSE(ui::CanvasGroup::AllowsInteraction(*inner));
    EXPECT_TRUE(ui::CanvasGroup::AllowsRaycasts(*inner));
    // A disabled group drops out of the combination, so the inner group's own 0.5 is what remains.
    outerGroup->SetEnabled(false);
    EXPECT_FLOAT_EQ(ui::CanvasGroup::EffectiveAlpha(*inner), 0.5f);
    EXPECT_TRUE(ui::CanvasGroup::AllowsInteraction(*inner));
}

}  // namespace
