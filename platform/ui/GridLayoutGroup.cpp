#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace ui {

int GridLayoutGroup::ColumnCount(float width) const {
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    const float pitch = cellSize.x + spacing.x;
    if (pitch <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / pitch + 0.001f)));
}

void GridLayoutGroup::PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) {
    const int columns = ColumnCount(size.x);
    for (size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        Place(*children[i], {column * (cellSize.x + spacing.x), row * (cellSize.y + spacing.y)}, cellSize);
    }
}

}  // namespace ui
