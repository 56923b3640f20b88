// Grid and vertical layout groups placing their active children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

// A 1080 x 1920 canvas with one group object in its upper-left corner; the canvas top is y = 1920.
class UiLayoutGroup : public testsupport::EngineFixture {
protected:
    GameObject* canvas = [] {
        auto* object = GameObject::Create("Canvas");
        object->AddComponent<ui::Canvas>();
        return object;
    }();
    GameObject* group = GameObject::Create("Group", canvas);

    void SetUp() override {
        // Anchors and pivot sit at the upper-left corner, so the group hangs down from y 1920
        // whatever its size. WorldRect gives lower edges: a first child 50 high has y 1920 - 50 =
        // 1870.
        group->rect.anchorMin = group->rect.anchorMax = group->rect.pivot = {0, 1};
        group->rect.anchoredPosition = {0, 0};
    }
    std::vector<GameObject*> AddChildren(const std::vector<Vec2>& sizes) {
        std::vector<GameObject*> children;
        for (size_t i = 0; i < sizes.size(); ++i) {
            children.push_back(GameObject::Create("Child" + std::to_string(i), group));
            children.back()->rect.sizeDelta = sizes[i];
        }
        return children;
    }
    static std::vector<Rect> RectsOf(const std::vector<GameObject*>& objects) {
        std::vector<Rect> rects;
        for (const GameObject* object : objects) rects.push_back(ui::WorldRect(*object));
        return rects;
    }
};

TEST_F(UiLayoutGroup, GridPlacesSixChildrenRowByRowFromTheUpperLeft) {
    group->rect.sizeDelta = {400, 300};
    auto* grid = group->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    const auto children = AddChildren(std::vector<Vec2>(6, {30, 30}));
    // Lays out at once, without a frame; starting from the canvas, it reaches the group below.
    ui::LayoutRebuilder::Rebuild(*canvas);

    // Columns start 100 + 10 apart, at 0, 110 and 220. The second row's lower edge is 1870 - 20 -
    // 50 = 1800. The cell size replaces the children's own 30 x 30.
    EXPECT_EQ(RectsOf(children), (std::vector<Rect>{{0, 1870, 100, 50}, {110, 1870, 100, 50}, {220, 1870, 100, 50},
                                                    {0, 1800, 100, 50}, {110, 1800, 100, 50}, {220, 1800, 100, 50}}));
}

TEST(UiGridColumns, FlexibleGridFitsAsManyColumnsAsTheWidthHolds) {
    ui::GridLayoutGroup grid;
    grid.cellSize = {100, 50};
    grid.spacing = {10, 0};
    // Two columns need 100 + 10 + 100 = 210 and three need 320, so 250 holds two. A width of 50 is
    // less than one cell and still gives one column.
    EXPECT_EQ(grid.ColumnCount(250), 2);
    EXPECT_EQ(grid.ColumnCount(320), 3);  // three cells and two gaps exactly
    EXPECT_EQ(grid.ColumnCount(50), 1);
}

TEST_F(UiLayoutGroup, GroupLaysOutAgainWhenItsChildrenOrSizeChange) {
    group->rect.sizeDelta = {400, 300};
    auto* grid = group->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    const auto children = AddChildren(std::vector<Vec2>(3, {30, 30}));
    Frame();
    // No spacing is set, so the third cell starts at 2 x 100 = 200.
    EXPECT_EQ(ui::WorldRect(*children[2]), (Rect{200, 1870, 100, 50}));

    children[1]->SetActive(false);
    Frame();
    // An inactive child gives up its cell, and the one after it moves up from 200 to 100.
    EXPECT_EQ(ui::WorldRect(*children[2]), (Rect{100, 1870, 100, 50}));

    children[0]->rect.anchoredPosition.x += 5;  // moved by a tween: kept while nothing else changes
    // A layout on every frame would put the child back at 0 here.
    Frame();
    EXPECT_EQ(ui::WorldRect(*children[0]).x, 5);

    group->rect.sizeDelta = {150, 300};  // one column now
    Frame();
    // A width of 150 holds one cell of 100, so the third child drops to 1870 - 50 = 1820. The new
    // layout also takes back the 5 added to the first child.
    EXPECT_EQ(RectsOf({children[0], children[2]}), (std::vector<Rect>{{0, 1870, 100, 50}, {0, 1820, 100, 50}}));
}

TEST_F(UiLayoutGroup, VerticalGroupStacksWithinPaddingByAlignmentAndControl) {
    struct Case {
        const char* label;
        ui::TextAnchor alignment;
        bool controlSize;
        std::vector<Rect> expected;
    };
    // Padding 10 left, 20 right, 30 top, 40 bottom in 300 x 400: the inner area is 270 x 330.
    const float shared = (330.0f - 10) / 3;
    // From the upper left the lower edges are 1890 - 50 = 1840, 1840 - 5 - 60 = 1775 and 1775 - 5
    // - 40 = 1730. In the centred case the first child has x 10 + (270 - 100) / 2 = 95 and y 1890
    // - 85 - 50 = 1755.
    const Case cases[] = {
        {"own sizes, upper left", ui::TextAnchor::UpperLeft, false,
         {{10, 1840, 100, 50}, {10, 1775, 200, 60}, {10, 1730, 50, 40}}},
        // The stack is 160 tall: 85 free above it; each child is centred across the 270.
        {"own sizes, middle centre", ui::TextAnchor::MiddleCenter, false,
         {{95, 1755, 100, 50}, {45, 1690, 200, 60}, {120, 1645, 50, 40}}},
        {"sizes controlled",
         ui::TextAnchor::UpperLeft,
         true,
         {{10, 1890 - shared, 270, shared},
          {10, 1885 - 2 * shared, 270, shared},
          {10, 1880 - 3 * shared, 270, shared}}},
    };
    group->rect.sizeDelta = {300, 400};
    auto* vertical = group->AddComponent<ui::VerticalLayoutGroup>();
    vertical->padding = {10, 20, 30, 40};
    vertical->spacing = 5;
    const std::vector<Vec2> ownSizes{{100, 50}, {200, 60}, {50, 40}};
    const auto children = AddChildren(ownSizes);
    for (const auto& c : cases) {
        // A controlled layout overwrites the children's sizes, so each case restores them first;
        // otherwise the result would depend on the order of the cases.
        for (size_t i = 0; i < children.size(); ++i) children[i]->rect.sizeDelta = ownSizes[i];
        vertical->childAlignment = c.alignment;
        vertical->childControlWidth = vertical->childControlHeight = c.controlSize;
        ui::LayoutRebuilder::Rebuild(*group);
        const auto rects = RectsOf(children);
        for (size_t i = 0; i < rects.size(); ++i) {
            // Compared with a tolerance because a third of 320 has no exact float value.
            EXPECT_NEAR(rects[i].x, c.expected[i].x, 1e-3) << c.label << " child " << i;
            EXPECT_NEAR(rects[i].y, c.expected[i].y, 1e-3) << c.label << " child " << i;
            EXPECT_NEAR(rects[i].width, c.expected[i].width, 1e-3) << c.label << " child " << i;
            EXPECT_NEAR(rects[i].height, c.expected[i].height, 1e-3) << c.label << " child " << i;
        }
    }
}

}  // namespace
