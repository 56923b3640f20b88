/*
 * Computes where interface objects lie on the canvas. Place works from the root down, giving each
 * object an unscaled rectangle in its parent's space and a map from its own space to the canvas.
 * The queries read that result, and the setters work backwards from it to the rect transform's
 * fields. Nothing is cached, so each call walks all ancestors again and sees their current values.
 */
#include "platform/ui/CanvasSpace.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"

namespace ui {
namespace {

// p → p * scale + offset on each axis.
struct AxisMap {
    engine::Vec2 scale{1, 1};
    engine::Vec2 offset;

    engine::Vec2 Apply(engine::Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    // This map applied after `inner`.
    AxisMap After(const AxisMap& inner) const {
        // Expanding scale * (inner.scale * p + inner.offset) + offset shows that the scales
        // multiply, while the inner offset goes through the whole outer map.
        return {{scale.x * inner.scale.x, scale.y * inner.scale.y}, Apply(inner.offset)};
    }
};

struct Placement {
    engine::Rect local;  // in the parent's space, unscaled
    AxisMap toCanvas;    // from the object's own scaled space to canvas space
    bool inCanvas = false;
};

// Recurses to the root first, since a rectangle can only be placed once its parent's is known.
Placement Place(const engine::GameObject& object) {
    Placement placement;
    const engine::GameObject* parent = object.parent();
    const Placement above = parent ? Place(*parent) : Placement{};
    // Only the first canvas met on the way down from the root fills the canvas rectangle. A nested
    // one finds above.inCanvas set and is placed like an ordinary object.
    if (!above.inCanvas && object.GetComponent<Canvas>()) {
        placement.local = object.GetComponent<Canvas>()->CanvasRect();
        placement.inCanvas = true;
        return placement;  // the canvas itself is never scaled
    }
    placement.local = object.rect.RectIn(above.local);
    placement.inCanvas = above.inCanvas;
    const engine::Rect& r = placement.local;
    const engine::Vec2 pivotAt{r.x + object.rect.pivot.x * r.width, r.y + object.rect.pivot.y * r.height};
    // A turn about the vertical (horizontal) axis shows the flat object narrower (lower) by its cosine.
    constexpr float kRadians = 3.14159265f / 180;
    const engine::Vec2 scale{object.rect.localScale.x * std::cos(object.rect.localEulerAngles.y * kRadians),
                             object.rect.localScale.y * std::cos(object.rect.localEulerAngles.x * kRadians)};
    // The offset keeps the pivot fixed. With the pivot at 50 and scale 2 it is -50, so 50 stays at
    // 50 and 60 moves to 70.
    const AxisMap aroundPivot{scale, {pivotAt.x - pivotAt.x * scale.x, pivotAt.y - pivotAt.y * scale.y}};
    placement.toCanvas = above.toCanvas.After(aroundPivot);
    return placement;
}

}  // namespace

engine::Rect LocalRect(const engine::GameObject& object) { return Place(object).local; }

engine::Rect WorldRect(const engine::GameObject& object) {
    const Placement placement = Place(object);
    const engine::Rect& r = placement.local;
    const engine::Vec2 a = placement.toCanvas.Apply({r.x, r.y});
    const engine::Vec2 b = placement.toCanvas.Apply({r.xMax(), r.yMax()});
    // A negative scale, or a turn past 90 degrees, swaps the corners; taking the minimum and
    // absolute difference keeps the width and height from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

engine::Vec2 WorldPivot(const engine::GameObject& object) {
    const Placement placement = Place(object);
    const engine::Rect& r = placement.local;
    return placement.toCanvas.Apply({r.x + object.rect.pivot.x * r.width, r.y + object.rect.pivot.y * r.height});
}

void SetWorldPivot(engine::GameObject& object, engine::Vec2 canvasPoint) {
    const engine::Vec2 now = WorldPivot(object);
    // The parent's scale from canvas units to its own.
    const AxisMap parentMap = object.parent() ? Place(*object.parent()).toCanvas : AxisMap{};
    // A canvas distance divided by the parent's scale is a distance in the parent's units: 30 at
    // scale 2 becomes 15. On an axis where that scale is 0 the object stays put.
    const auto along = [](float delta, float scale) { return scale != 0 ? delta / scale : 0.0f; };
    object.rect.anchoredPosition.x += along(canvasPoint.x - now.x, parentMap.scale.x);
    object.rect.anchoredPosition.y += along(canvasPoint.y - now.y, parentMap.scale.y);
}

void SetSizeWithCurrentAnchors(engine::GameObject& object, engine::Vec2 size) {
    const engine::Rect parent = object.parent() ? LocalRect(*object.parent()) : engine::Rect{};
    engine::RectTransform& rect = object.rect;
    // The anchors already span part of the parent, and sizeDelta supplies the rest. For a width of
    // 300 with anchors 0 to 1 in a parent 400 wide it is -100.
    rect.sizeDelta = {size.x - (rect.anchorMax.x - rect.anchorMin.x) * parent.width,
                      size.y - (rect.anchorMax.y - rect.anchorMin.y) * parent.height};
}

}  // namespace ui
