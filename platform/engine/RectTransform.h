#pragma once
// Placement of an object on the interface plane, relative to its parent's rectangle.
#include "platform/engine/Vector.h"

namespace engine {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;         // pivot offset from the anchor reference point
    Vec2 sizeDelta{100, 100};      // size beyond the anchors' span
    Vec3 localScale{1, 1, 1};
    Vec3 localEulerAngles;         // degrees; the interface draws the z rotation

    // The rectangle in the parent's space, given the parent's rectangle.
    Rect RectIn(const Rect& parent) const {
        const Vec2 size{(anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x,
                        (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y};
        const Vec2 anchorFrom{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
        const Vec2 anchorTo{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
        const Vec2 pivotAt{anchorFrom.x + (anchorTo.x - anchorFrom.x) * pivot.x + anchoredPosition.x,
                           anchorFrom.y + (anchorTo.y - anchorFrom.y) * pivot.y + anchoredPosition.y};
        return {pivotAt.x - pivot.x * size.x, pivotAt.y - pivot.y * size.y, size.x, size.y};
    }
};

}  // namespace engine
