// The grid's padding, start corner, start axis, child alignment and fixed rows, as the layout records of the
// quiz screen set them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "tests/support/EngineFixture.h"

namespace {

using Grid = ui::GridLayoutGroup;

// Lays out five cells of 20 by 20 with a spacing of 5 in a group of 200 by 100 and compares their
// corners with a table. Each Case sets the grid's options and lists the corners expected for cells
// 0 to 4 in creation order, measured down from the top. The grid settles the rows and columns,
// aligns the whole block within the padding, and then fills it from the start corner along the
// start axis. A last test covers a child that takes no part in this.
struct Case {
    const char* name;
    // As the cases use it, the first value is the left padding, the second the right and the third
    // the top.
    ui::RectOffset padding;
    Grid::Corner corner;
    Grid::Axis axis;
    ui::TextAnchor alignment;
    Grid::Constraint constraint;
    // Columns or rows, depending on the constraint.
    int count;
    // Upper-left corners of the five cells, from the group's upper-left corner (x right, y down).
    std::vector<engine::Vec2> cells;
};

class GridLayout : public testsupport::EngineFixture, public ::testing::WithParamInterface<Case> {};

TEST_P(GridLayout, PlacesFiveCellsOfTwentyBySpacingFive) {
    const Case& c = GetParam();
    auto* canvas = engine::GameObject::Create("Canvas");
    // No screen size is set, so the canvas takes its reference resolution and the expected corners
    // can be written in plain units.
    canvas->AddComponent<ui::Canvas>()->referenceResolution = {200, 100};
    auto* groupObject = engine::GameObject::Create("Grid", canvas);
    groupObject->rect.anchorMin = {0, 0};
    groupObject->rect.anchorMax = {1, 1};
    groupObject->rect.sizeDelta = {};
    auto* grid = groupObject->AddComponent<Grid>();
    grid->cellSize = {20, 20};
    grid->spacing = {5, 5};
    grid->padding = c.padding;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    std::vector<engine::GameObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(engine::GameObject::Create(std::to_string(i), groupObject));
    // Lays out at once, so the rectangles can be read without running a frame.
    grid->Apply();
    for (size_t i = 0; i < cells.size(); ++i) {
        const engine::Rect r = ui::WorldRect(*cells[i]);
        EXPECT_NEAR(r.x, c.cells[i].x, 0.01) << "cell " << i;
        // WorldRect has y pointing up, so the distance from the top is the group's height of 100
        // less the upper edge. A cell whose upper edge is at 75 is 25 down.
        EXPECT_NEAR(100 - r.yMax(), c.cells[i].y, 0.01) << "cell " << i;
        EXPECT_NEAR(r.width, 20, 0.01);
    }
}

constexpr auto UL = Grid::Corner::UpperLeft, LR = Grid::Corner::LowerRight;
constexpr auto H = Grid::Axis::Horizontal, V = Grid::Axis::Vertical;
constexpr auto Cols = Grid::Constraint::FixedColumnCount, Rows = Grid::Constraint::FixedRowCount;

// Three columns take 3 * 20 + 2 * 5 = 70 and two rows take 45, so centring starts at (200 - 70) /
// 2 = 65 and (100 - 45) / 2 = 27.5. A right padding of 100 leaves a width of 100, where two
// columns start at (100 - 45) / 2 = 27.5. Five cells in two fixed rows need three columns, rounded
// up. From the lower right the filling order is mirrored inside the block, while the block itself
// stays at the upper left.
INSTANTIATE_TEST_SUITE_P(
    Layouts, GridLayout,
    ::testing::Values(
        Case{"ThreeColumnsFromUpperLeft", {}, UL, H, ui::TextAnchor::UpperLeft, Cols, 3,
             {{0, 0}, {25, 0}, {50, 0}, {0, 25}, {25, 25}}},
        Case{"PaddingMovesTheBlock", {10, 0, 7, 0}, UL, H, ui::TextAnchor::UpperLeft, Cols, 3,
             {{10, 7}, {35, 7}, {60, 7}, {10, 32}, {35, 32}}},
        // Block 70 × 45 centred in 200 × 100.
        Case{"MiddleCentreAlignment", {}, UL, H, ui::TextAnchor::MiddleCenter, Cols, 3,
             {{65, 27.5f}, {90, 27.5f}, {115, 27.5f}, {65, 52.5f}, {90, 52.5f}}},
        Case{"UpperCentreWithinPadding", {0, 100, 0, 0}, UL, H, ui::TextAnchor::UpperCenter, Cols, 2,
             {{27.5f, 0}, {52.5f, 0}, {27.5f, 25}, {52.5f, 25}, {27.5f, 50}}},
        Case{"TwoFixedRowsGiveThreeColumns", {}, UL, H, ui::TextAnchor::UpperLeft, Rows, 2,
             {{0, 0}, {25, 0}, {50, 0}, {0, 25}, {25, 25}}},
        Case{"VerticalAxisFillsColumnsFirst", {}, UL, V, ui::TextAnchor::UpperLeft, Rows, 2,
             {{0, 0}, {0, 25}, {25, 0}, {25, 25}, {50, 0}}},
        Case{"LowerRightCornerMirrorsBothAxes", {}, LR, H, ui::TextAnchor::UpperLeft, Cols, 3,
             {{50, 25}, {25, 25}, {0, 25}, {50, 0}, {25, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

class GridLayoutIgnoring : public testsupport::EngineFixture {};

TEST_F(GridLayoutIgnoring, AChildThatIgnoresLayoutKeepsItsPlaceAndTakesNoCell) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<ui::Canvas>()->referenceResolution = {200, 100};
    auto* grid = canvas->AddComponent<Grid>();
    grid->cellSize = {20, 20};
    // Created before the cell, so it would claim the first place if the grid counted it.
    auto* title = engine::GameObject::Create("Title", canvas);
    title->rect.anchoredPosition = {33, 44};
    // Adding the element without changing any of its settings is enough to keep Title out of the
    // layout.
    title->AddComponent<ui::LayoutElement>();
    auto* cell = engine::GameObject::Create("Cell", canvas);
    grid->Apply();
    EXPECT_EQ(title->rect.anchoredPosition, (engine::Vec2{33, 44}));
    EXPECT_EQ(ui::WorldRect(*cell).x, 0);  // the first cell is the cell's
}

}  // namespace
