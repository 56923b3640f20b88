/*
 * Keeps a normalized scroll position, with y 1 at the top and 0 at the bottom, and derives the
 * content's size and offset from it. LateUpdate places the content anew each frame, so it follows
 * children that are added, hidden or resized.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/ui/CanvasSpace.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace ui {

void ScrollRect::SetNormalizedPosition(engine::Vec2 position) {
    position_ = {std::clamp(position.x, 0.0f, 1.0f), std::clamp(position.y, 0.0f, 1.0f)};
    Place();
}

float ScrollRect::ContentHeight() const {
    if (!content) return 0;
    int shown = 0;
    float lines = 0;
    for (const auto& child : content->children())
        if (child->activeSelf() && !child->IsDestroyed()) {
            lines += LocalRect(*child).height;
            ++shown;
        }
    if (const auto* grid = content->GetComponent<GridLayoutGroup>())
        return grid->PreferredHeight(LocalRect(gameObject()).width, shown);
    const auto* group = content->GetComponent<VerticalLayoutGroup>();
    float height = lines + (group ? group->padding.top + group->padding.bottom : 0);
    // Gaps lie only between shown children: 3 of them with spacing 10 add 20.
    if (group && shown > 1) height += group->spacing * static_cast<float>(shown - 1);
    return height;
}

float ScrollRect::HiddenHeight() const {
    return std::max(0.0f, ContentHeight() - LocalRect(gameObject()).height);
}

void ScrollRect::LateUpdate() { Place(); }

void ScrollRect::OnPointerDown(const PointerEventData& event) {
    pressY_ = event.position.y;
    // Drags are measured from this starting offset, not from the previous drag event.
    pressOffset_ = (1 - position_.y) * HiddenHeight();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    const float hidden = HiddenHeight();
    // Content that fits has nothing to scroll, and returning here also avoids dividing by zero
    // below.
    if (hidden <= 0) return;
    // Canvas y grows upwards: a pointer moved up pulls the content up, showing what lies below.
    const float offset = pressOffset_ + (event.position.y - pressY_);
    // With 200 hidden, dragging up 50 from the top gives 1 - 50 / 200 = 0.75, which Place turns
    // back into an offset of 50; overshoot is clamped.
    SetNormalizedPosition({position_.x, 1 - offset / hidden});
}

void ScrollRect::Place() {
    if (!content) return;
    engine::RectTransform& rect = content->rect;
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, ContentHeight()};
    rect.anchoredPosition = {0, (1 - position_.y) * HiddenHeight()};
}

}  // namespace ui
