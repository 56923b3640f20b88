/*
 * Turns a child count and a rectangle into columns and rows, then gives each child one cell. The
 * height query and the placement both take their column count from the padded width through
 * ColumnCount, so they wrap children alike.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// Rounds up for a non-negative a and a positive b: 7 children in 3 columns give (7 + 2) / 3 = 3
// rows.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

int GridLayoutGroup::ColumnCount(float width, int children) const {
    const int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) return count;
    if (constraint == Constraint::FixedRowCount) return std::max(1, CeilDiv(std::max(children, 1), count));
    const float pitch = cellSize.x + spacing.x;
    if (pitch <= 0) return 1;
    // A row of k cells has only k - 1 gaps, so one spacing is added before dividing: width 320,
    // cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps a quotient rounded
    // to just under 3 from losing a column.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / pitch + 0.001f)));
}

float GridLayoutGroup::PreferredHeight(float width, int children) const {
    const float paddingY = static_cast<float>(padding.top + padding.bottom);
    if (children <= 0) return paddingY;
    const int columns = ColumnCount(width - static_cast<float>(padding.left + padding.right), children);
    const int rows = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount) : CeilDiv(children, columns);
    return paddingY + rows * (cellSize.y + spacing.y) - spacing.y;
}

void GridLayoutGroup::PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) {
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const engine::Vec2 area{size.x - static_cast<float>(padding.left + padding.right),
                            size.y - static_cast<float>(padding.top + padding.bottom)};
    const int columns = ColumnCount(area.x, n);
    const int rows = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount) : CeilDiv(n, columns);
    // Cells per line along the start axis, then the lines actually used on each axis.
    const bool horizontal = startAxis == Axis::Horizontal;
    const int perLine = horizontal ? columns : rows;
    // Shrinks the block to the lines the children occupy, as alignment and mirroring work on that
    // block: 5 children filling downwards with 4 columns and 2 rows use only 3 columns. The early
    // return for n == 0 keeps each clamp's upper bound at 1 or more.
    const int usedColumns = horizontal ? std::clamp(columns, 1, n) : std::clamp(columns, 1, CeilDiv(n, perLine));
    const int usedRows = horizontal ? std::clamp(rows, 1, CeilDiv(n, perLine)) : std::clamp(rows, 1, n);

    const engine::Vec2 pitch{cellSize.x + spacing.x, cellSize.y + spacing.y};
    const engine::Vec2 block{usedColumns * pitch.x - spacing.x, usedRows * pitch.y - spacing.y};
    const engine::Vec2 start{padding.left + HorizontalShare(childAlignment) * (area.x - block.x),
                             padding.top + VerticalShare(childAlignment) * (area.y - block.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = horizontal ? i % perLine : i / perLine;
        int row = horizontal ? i / perLine : i % perLine;
        // Mirrors within the used columns, so with 3 of them column 0 becomes column 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        Place(*children[static_cast<size_t>(i)], {start.x + column * pitch.x, start.y + row * pitch.y}, cellSize);
    }
}

}  // namespace ui
