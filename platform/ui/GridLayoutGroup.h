#pragma once
// Places the active children in cells of one size, row by row from the upper-left corner. The number
// of columns is fixed, or as many as fit the group's width.
#include "platform/ui/LayoutGroup.h"

namespace ui {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount };

    engine::Vec2 cellSize{100, 100};
    engine::Vec2 spacing;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns, with FixedColumnCount

    int ColumnCount(float width) const;

protected:
    void PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) override;
};

}  // namespace ui
