/*
 * Lays children out in two passes: the first settles each size and adds up the stack's height, the
 * second places them downwards from a top edge that depends on that sum.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/CanvasSpace.h"

namespace ui {

void VerticalLayoutGroup::PlaceChildren(const std::vector<engine::GameObject*>& children, engine::Vec2 size) {
    // With no children, size() - 1 would wrap around and the shared height would divide by zero.
    if (children.empty()) return;
    const engine::Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const float gaps = spacing * static_cast<float>(children.size() - 1);
    const float sharedHeight = std::max(0.0f, (inner.y - gaps) / static_cast<float>(children.size()));

    std::vector<engine::Vec2> sizes;
    float stackHeight = gaps;
    for (const engine::GameObject* child : children) {
        const engine::Rect own = LocalRect(*child);
        sizes.push_back({childControlWidth ? inner.x : own.width, childControlHeight ? sharedHeight : own.height});
        stackHeight += sizes.back().y;
    }

    // With 100 units inside, a stack of 60 and a share of 0.5, 20 units stay free above. A stack
    // that is too tall makes the difference negative and starts above the padding.
    float top = padding.top + (inner.y - stackHeight) * VerticalShare(childAlignment);
    for (size_t i = 0; i < children.size(); ++i) {
        const float left = padding.left + (inner.x - sizes[i].x) * HorizontalShare(childAlignment);
        Place(*children[i], {left, top}, sizes[i]);
        top += sizes[i].y + spacing;
    }
}

}  // namespace ui
