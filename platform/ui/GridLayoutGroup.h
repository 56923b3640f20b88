#pragma once
// Places the active children in cells of one size inside the group's rectangle less its padding. Cells
// fill along the start axis from the start corner; the number of columns (or rows) is fixed, or as
// many columns as fit the width. The block of cells sits in the padded area by the child alignment.
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextAnchor.h"

namespace ui {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };

    RectOffset padding;
    engine::Vec2 cellSize{100, 100};
    engine::Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns with FixedColumnCount, rows with FixedRowCount

    // Columns for `width` of padded area (Flexible), or as the constraint sets them for `children`.
    int ColumnCount(float width, int children = 1) const;
    // The height `children` cells take in a group `width` wide, padding included.
    float PreferredHeight(float width, int children) const;

protected:
    void PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) override;
};

}  // namespace ui
