/*
 * Keeps the content pinned to the viewport's top edge and shifts it by the share of its height
 * that does not fit. Place runs on each position change and again in LateUpdate, so changes to the
 * children or the viewport are picked up.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ui/CanvasSpace.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace ui {

void ScrollRect::SetNormalizedPosition(engine::Vec2 position) {
    position_ = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    Place();
}

float ScrollRect::ContentHeight() const {
    if (!content) return 0;
    const auto* group = content->GetComponent<VerticalLayoutGroup>();
    float height = group ? group->padding.top + group->padding.bottom : 0;
    int shown = 0;
    for (const auto& child : content->children())
        if (child->activeSelf() && !child->IsDestroyed()) {
            height += LocalRect(*child).height;
            ++shown;
        }
    // Gaps lie only between shown children: three children have two.
    if (group && shown > 1) height += group->spacing * static_cast<float>(shown - 1);
    return height;
}

void ScrollRect::LateUpdate() { Place(); }

void ScrollRect::Place() {
    if (!content) return;
    engine::RectTransform& rect = content->rect;
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    const float height = ContentHeight();
    rect.sizeDelta = {0, height};
    const float hidden = std::max(0.0f, height - LocalRect(gameObject()).height);
    // With content 500 high, a viewport of 200 and y 0.25, the shift is 0.75 × 300 = 225.
    rect.anchoredPosition = {0, (1 - position_.y) * hidden};
}

}  // namespace ui
