// The screen adapters: the aspect factor clamped into the adapters' range, per-frame scale and height moved
// from each element's value at the biggest ratio to its value at the smallest, the character screen placed
// once, a minimised window changing nothing, the camera sized to its units, and the placements by shape.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/render/Camera.h"
#include "presentation/CanvasOrientationFit.h"
#include "presentation/LeaderboardScreenAdj.h"
#include "presentation/OrientationPlacements.h"
#include "presentation/PortraitScreenFit.h"
#include "presentation/ScreenAdjuster.h"
#include "presentation/ScreenAdjusterQuizView.h"
#include "presentation/ScreenRatio.h"
#include "presentation/SelectCharacterScreenElmntsAdj.h"
#include "tests/presentation/screen_fixture.h"

namespace {

using presentationtest::ScreenFixture;

// The values follow (biggest - ratio) / (biggest - smallest), with 1080 / 2280 = 0.4737 as the
// smallest ratio. For 1080x1920 and a bound of 0.6 that is (0.6 - 0.5625) / (0.6 - 0.4737) =
// 0.297. For 1080x3000 it would be about 1.9, which the clamp cuts to 1.
TEST(AspectFactor, IsZeroAtTheBiggestRatioOneAtTheSmallestAndClampedOutside) {
    const struct {
        float width, height, biggest, k;
    } cases[] = {
        {1080, 2280, 0.6f, 1},      {1080, 2280, 0.75f, 1},     {1536, 2048, 0.75f, 0},
        {1080, 1920, 0.6f, 0.297f}, {1080, 1920, 0.75f, 0.679f},
        {1080, 1080, 0.75f, 0},  // wider than the biggest ratio: no further than its values
        {1920, 1080, 0.6f, 0},   {1080, 3000, 0.6f, 1},  // taller than the smallest
    };
    for (const auto& c : cases)
        EXPECT_NEAR(screenratio::Factor(c.width / c.height, screenratio::kSmallest, c.biggest), c.k, 0.001)
            << c.width << "x" << c.height << " bound " << c.biggest;
}

// Gives each test a fresh element without a parent, which the scaling tests hand to their
// adjuster.
class Adjusters : public ScreenFixture {
protected:
    engine::GameObject* element = engine::GameObject::Create("Element");
};

TEST_F(Adjusters, ScaleAndHeightMoveFromTheMaximumToTheMinimum) {
    auto* adjuster = engine::GameObject::Create("Adjuster")->AddComponent<ScreenAdjuster>();
    // The lists run in parallel: entry i of each scale and height list belongs to object i, so
    // they must be equally long.
    adjuster->ObjToAdjustList = {element};
    adjuster->maxStatsScaleList = {1.0f};
    adjuster->minStatsScaleList = {0.8f};  // the smaller value at the tall phone
    adjuster->maxStatsPosYList = {100};
    adjuster->minStatsPosYList = {40};
    // At 1080x1800 the ratio is exactly the upper bound of 0.6, which gives the maximum values. At
    // 1080x1920 the factor is 0.297, so the scale is 1 - 0.2 * 0.297 = 0.9406 and the height 100 -
    // 60 * 0.297 = 82.2. The landscape row is clamped to the maximum.
    const struct {
        int width, height;
        float scale, y;
    } cases[] = {{1080, 2280, 0.8f, 40}, {1080, 1800, 1.0f, 100}, {1080, 1920, 0.9406f, 82.2f}, {1920, 1080, 1.0f, 100}};
    for (const auto& c : cases) {
        Resize(c.width, c.height);
        Frame();
        EXPECT_NEAR(element->rect.localScale.x, c.scale, 0.001) << c.width << "x" << c.height;
        EXPECT_NEAR(element->rect.localScale.y, c.scale, 0.001);
        // The adjuster writes z as 0 along with x and y, so a depth scale set on the element is
        // lost.
        EXPECT_EQ(element->rect.localScale.z, 0);
        EXPECT_NEAR(element->rect.anchoredPosition.y, c.y, 0.1) << c.width << "x" << c.height;
    }
}

TEST_F(Adjusters, TheQuizViewAdjusterScalesOnlyAndAMinimisedWindowChangesNothing) {
    auto* adjuster = engine::GameObject::Create("Adjuster")->AddComponent<ScreenAdjusterQuizView>();
    adjuster->ObjToAdjustList = {element};
    adjuster->maxStatsScaleList = {1.0f};
    // Here the value for the tall phone is the larger one, so the element grows as the screen gets
    // narrower; the names stand for the ends of the ratio range, not for the size of the values.
    adjuster->minStatsScaleList = {1.2f};
    element->rect.anchoredPosition = {5, 7};
    Resize(1080, 2280);
    Frame();
    EXPECT_NEAR(element->rect.localScale.x, 1.2f, 0.001);
    EXPECT_EQ(element->rect.anchoredPosition, (engine::Vec2{5, 7}));
    // A height of 0 leaves no ratio to compute, so the frame must keep the last scale of 1.2.
    Resize(1080, 0);
    Frame();
    EXPECT_NEAR(element->rect.localScale.x, 1.2f, 0.001);
}

class CharacterScreen : public ScreenFixture {
protected:
    // Returns the adjuster on an inactive owner with its references set, so that a test picks the
    // screen size first and then triggers the placement with SetActive(true). Each element starts
    // at (11, 0): the 11 shows whether x is kept, the 0 whether a height was written.
    SelectCharacterScreenElmntsAdj* MakeAdjuster() {
        engine::MainLoop::AwakeDeferral deferral;
        auto* owner = engine::GameObject::Create("SelectCharacter");
        owner->SetActive(false);
        auto* adjuster = owner->AddComponent<SelectCharacterScreenElmntsAdj>();
        for (auto* ref : {&adjuster->numOfRoundsImgT, &adjuster->headerTxtT, &adjuster->fightButtonT,
                          &adjuster->selectedTypeT, &adjuster->gridT, &adjuster->pointsT, &adjuster->pointsCalcExplanBtnT,
                          &adjuster->pointsCalcPopupT}) {
            auto* element = engine::GameObject::Create("Element", owner);
            element->rect.anchoredPosition = {11, 0};
            *ref = element;
        }
        return adjuster;
    }
    // Lists the heights in the same order as the expected columns, so the two must change
    // together. Index 4, for example, is gridT, expected at 226 on 1080x2280.
    static std::vector<float> Heights(const SelectCharacterScreenElmntsAdj& a) {
        std::vector<float> heights;
        for (const auto& ref : {a.numOfRoundsImgT, a.headerTxtT, a.fightButtonT, a.selectedTypeT, a.gridT, a.pointsT,
                                a.pointsCalcExplanBtnT, a.pointsCalcPopupT})
            heights.push_back(ref->rect.anchoredPosition.y);
        return heights;
    }
};

// The two shapes are the ends of the range: 1080x2280 has factor 1 and 1536x2048 factor 0, so the
// columns are the end values themselves, without blending.
TEST_F(CharacterScreen, PlacesTheColumnOfItsRatioOnceAndKeepsX) {
    const struct {
        int width, height;
        std::vector<float> heights;
        float headerScale;
    } cases[] = {{1080, 2280, {-278, -660, 256, -733, 226, -396, -396, 0}, 1.0f},
                 {1536, 2048, {-695, -865, 679, -531, 250, -204, -204, 194}, 0.68f}};
    for (const auto& c : cases) {
        Resize(c.width, c.height);
        // An adjuster places its elements a single time, so each shape needs a new one, made after
        // the resize.
        auto* adjuster = MakeAdjuster();
        adjuster->gameObject().SetActive(true);
        const auto heights = Heights(*adjuster);
        for (size_t i = 0; i < heights.size(); ++i) EXPECT_NEAR(heights[i], c.heights[i], 0.1) << c.width << " #" << i;
        EXPECT_NEAR(adjuster->headerTxtT->rect.localScale.x, c.headerScale, 0.001);
        EXPECT_EQ(adjuster->gridT->rect.anchoredPosition.x, 11);
        EXPECT_TRUE(adjuster->isReposed);
    }
    EXPECT_TRUE(log.Contains("scrRatio: "));
    EXPECT_TRUE(log.Contains("k: "));
}

TEST_F(CharacterScreen, ASecondEnableDoesNothingButAMinimisedFirstOneWaits) {
    Resize(1080, 0);
    auto* adjuster = MakeAdjuster();
    adjuster->gameObject().SetActive(true);
    // A first enable without a usable height must not use up the one placement, so the flag stays
    // false and the heights stay at 0.
    EXPECT_FALSE(adjuster->isReposed);
    EXPECT_EQ(adjuster->gridT->rect.anchoredPosition.y, 0);

    // Switching off first makes the next SetActive(true) a real change that enables the adjuster
    // again.
    adjuster->gameObject().SetActive(false);
    Resize(1080, 2280);
    adjuster->gameObject().SetActive(true);
    EXPECT_TRUE(adjuster->isReposed);
    EXPECT_NEAR(adjuster->gridT->rect.anchoredPosition.y, 226, 0.1);

    adjuster->gameObject().SetActive(false);
    Resize(2280, 1080);  // turned
    adjuster->gameObject().SetActive(true);
    // The turned screen would give factor 0 and so a grid height of 250; staying at 226 proves
    // that nothing was computed again.
    EXPECT_NEAR(adjuster->gridT->rect.anchoredPosition.y, 226, 0.1);
}

// orthographicSize is half the visible height. Portrait fits the 10 units to the height, so the
// size is 5 whatever the width. Landscape fits them to the width: at 1000x2000 the aspect is 0.5,
// the height 10 / 0.5 = 20 and the size 10.
TEST_F(Adjusters, TheCameraShowsItsUnitsAcrossTheConstrainedSide) {
    const struct {
        LeaderboardScreenAdj::Constraint constraint;
        int width, height;
        float size;
    } cases[] = {{LeaderboardScreenAdj::Constraint::Portrait, 1080, 1920, 5},
                 {LeaderboardScreenAdj::Constraint::Portrait, 1920, 1080, 5},
                 {LeaderboardScreenAdj::Constraint::Landscape, 1000, 2000, 10}};
    for (const auto& c : cases) {
        Resize(c.width, c.height);
        LeaderboardScreenAdj* adj = nullptr;
        render::Camera* camera = nullptr;
        {
            engine::MainLoop::AwakeDeferral deferral;  // the scene's values are set before it wakes
            auto* object = engine::GameObject::Create("Camera");
            camera = object->AddComponent<render::Camera>();
            // Off the origin, so that the corners must be taken from the camera's place; its depth
            // of -10 must not reach them, as they lie at z 0.
            camera->position = {3, 4, -10};
            adj = object->AddComponent<LeaderboardScreenAdj>();
            adj->UnitsSize = 10;
            adj->constraint = c.constraint;
        }
        const float aspect = static_cast<float>(c.width) / c.height;
        EXPECT_NEAR(camera->orthographicSize, c.size, 0.001) << c.width << "x" << c.height;
        EXPECT_NEAR(adj->Height, 2 * c.size, 0.001);
        EXPECT_NEAR(adj->Width, 2 * c.size * aspect, 0.001);
        // For 1080x1920 the width is 10 * 0.5625 = 5.625, which puts this corner at (0.1875, -1,
        // 0).
        EXPECT_EQ(adj->BottomLeft, (engine::Vec3{3 - adj->Width / 2, 4 - c.size, 0}));
        EXPECT_EQ(adj->MiddleCenter, (engine::Vec3{3, 4, 0}));
        EXPECT_EQ(adj->TopRight, (engine::Vec3{3 + adj->Width / 2, 4 + c.size, 0}));
        // Cameras from earlier rows still exist, so the adjuster that woke last has to take over
        // Instance.
        EXPECT_EQ(LeaderboardScreenAdj::Instance.get(), adj);
    }
    EXPECT_TRUE(log.Contains("kkk"));
}

TEST_F(Adjusters, APortraitPanelBecomesAWholeCentredColumnInLandscapeAndFillsAgainAfter) {
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* layout = canvas->AddComponent<ui::Canvas>();
    auto* panel = engine::GameObject::Create("Panel", canvas);
    panel->rect.anchorMin = {0, 0};
    panel->rect.anchorMax = {1, 1};
    panel->rect.sizeDelta = {};
    panel->AddComponent<PortraitScreenFit>();
    Frame();
    EXPECT_EQ(ui::WorldRect(*panel), (engine::Rect{0, 0, 1080, 1920}));

    Resize(1920, 1080);
    layout->referenceResolution = {1920, 1080};  // as the canvas is laid out in landscape
    layout->matchWidthOrHeight = 1;
    Frame();
    const engine::Rect column = ui::WorldRect(*panel);
    EXPECT_NEAR(column.height, 1080, 0.01);
    // The whole 1080x1920 portrait page is shrunk by 1080 / 1920 = 0.5625 to fit the height, which
    // leaves it 607.5 wide in the middle of 1920.
    EXPECT_NEAR(column.width, 1080 * 1080 / 1920.0f, 0.01);
    EXPECT_NEAR(column.center().x, 960, 0.01);
    panel->rect.anchoredPosition = {0, -50};  // a tween between two turns is left alone
    Frame();
    EXPECT_EQ(panel->rect.anchoredPosition, (engine::Vec2{0, -50}));

    Resize(1080, 1920);
    layout->referenceResolution = {1080, 1920};
    layout->matchWidthOrHeight = 0;
    Frame();
    // The turn back writes the full placement again, so the offset of -50 is gone as well.
    EXPECT_EQ(ui::WorldRect(*panel), (engine::Rect{0, 0, 1080, 1920}));
}

TEST_F(Adjusters, TheCanvasIsNeverSmallerThanItsLayoutsReference) {
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* layout = canvas->AddComponent<ui::Canvas>();
    auto* fit = canvas->AddComponent<CanvasOrientationFit>();
    // The smaller of the two ratios of screen to reference sets the scale, so the other side can
    // only come out longer. 720x960 gives 0.667 and 0.5; dividing by 0.5 makes 1440x1920. 1024x768
    // against 1920x1080 gives 0.533 and 0.711, so the width decides and the height becomes 1440.
    const struct {
        int width, height;
        engine::Vec2 canvas;
    } shapes[] = {
        {540, 960, {1080, 1920}},   {720, 960, {1440, 1920}},  {1080, 2400, {1080, 2400}},  // portrait
        {960, 540, {1920, 1080}},   {1024, 768, {1920, 1440}}, {1260, 540, {2520, 1080}},   // landscape
    };
    for (const auto& s : shapes) {
        Resize(s.width, s.height);
        // Update is called directly below, without a frame, so the canvas is given its screen size
        // by hand first.
        layout->screenSize = {static_cast<float>(s.width), static_cast<float>(s.height)};
        fit->Update();
        const engine::Rect rect = layout->CanvasRect();
        EXPECT_NEAR(rect.width, s.canvas.x, 0.5) << s.width << "x" << s.height;
        EXPECT_NEAR(rect.height, s.canvas.y, 0.5) << s.width << "x" << s.height;
    }
}

TEST_F(Adjusters, APopupShowsItsBandAtTheFullHeightOfALandscapeScreenAndFillsAgainInPortrait) {
    auto* canvas = engine::GameObject::Create("Canvas");
    auto* layout = canvas->AddComponent<ui::Canvas>();
    auto* panel = engine::GameObject::Create("Popup", canvas);
    panel->rect.anchorMin = {0, 0};
    panel->rect.anchorMax = {1, 1};
    panel->rect.sizeDelta = {};
    auto* fit = panel->AddComponent<PortraitScreenFit>();
    // Both values are in portrait units, the top measured downwards from the panel's top, and must
    // match the Band object below.
    fit->landscapeBandTop = 400;
    fit->landscapeBandHeight = 1100;
    // The band of the popup, 400..1500 from its top.
    auto* band = engine::GameObject::Create("Band", panel);
    band->rect.anchorMin = band->rect.anchorMax = band->rect.pivot = {0, 1};
    band->rect.anchoredPosition = {0, -400};
    band->rect.sizeDelta = {1080, 1100};

    Resize(1920, 1080);
    layout->referenceResolution = {1920, 1080};
    layout->matchWidthOrHeight = 1;
    Frame();
    const engine::Rect shown = ui::WorldRect(*band);
    // The band of 1100 is scaled by 1080 / 1100 = 0.98 to span the screen from bottom to top. The
    // panel itself becomes about 1885 high, so the parts above and below the band run off the
    // screen.
    EXPECT_NEAR(shown.y, 0, 0.5);
    EXPECT_NEAR(shown.height, 1080, 0.5);
    EXPECT_NEAR(shown.center().x, 960, 0.5);
    EXPECT_NEAR(fit->ColumnScale(), 1080 / 1100.0f, 0.001);

    Resize(1080, 1920);
    layout->referenceResolution = {1080, 1920};
    layout->matchWidthOrHeight = 0;
    Frame();
    EXPECT_EQ(ui::WorldRect(*panel), (engine::Rect{0, 0, 1080, 1920}));
    // In portrait the scale reads 0, meaning that no column is in use, so a caller must not
    // multiply by it unchecked.
    EXPECT_EQ(fit->ColumnScale(), 0);
}

// A panel turned while hidden: its parts take the shape's placement as it shows, before a frame draws it
// (a routine may show it after the frame's updates), and their portrait one again after a turn back.
TEST_F(Adjusters, APanelShownAfterATurnIsPlacedForTheNewShapeAsItShows) {
    Resize(1080, 1920);
    auto* panel = engine::GameObject::Create("Panel");
    auto* part = engine::GameObject::Create("Part", panel);
    // Both placements start as copies of the part's own rect and differ in position alone.
    engine::RectTransform portrait = part->rect, landscape = part->rect;
    portrait.anchoredPosition = {0, -300};
    landscape.anchoredPosition = {500, -40};
    panel->AddComponent<OrientationPlacements>()->placements.push_back({part, portrait, landscape, {}, {}});
    Frame();
    EXPECT_EQ(part->rect.anchoredPosition, portrait.anchoredPosition);
    for (const auto& [width, height, expected] : {std::tuple{1920, 1080, landscape}, std::tuple{1080, 1920, portrait}}) {
        // The panel is hidden through the resize and the frame, so the new shape passes it by.
        // SetActive(true) has to do the placing, and the check follows with no frame in between.
        panel->SetActive(false);
        Resize(width, height);
        Frame();
        panel->SetActive(true);
        EXPECT_EQ(part->rect.anchoredPosition, expected.anchoredPosition) << width << "x" << height;
    }
}

}  // namespace
