/*
 * Works out the rectangles for a sprite: its natural size, its fit inside a given rectangle, and
 * the part a fill leaves showing. Only SetNativeSize changes the object; the other two just
 * compute.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace ui {

void Image::SetNativeSize() {
    if (!sprite || sprite->pixelsPerUnit <= 0) return;
    constexpr float kCanvasPixelsPerUnit = 100;
    const float scale = kCanvasPixelsPerUnit / sprite->pixelsPerUnit;
    auto& rect = gameObject().rect;
    // With both anchors on one point, sizeDelta is the whole size. A sprite 200 pixels wide at 50
    // pixels per unit becomes 400 wide.
    rect.anchorMax = rect.anchorMin;
    rect.sizeDelta = {sprite->rect.width * scale, sprite->rect.height * scale};
}

engine::Rect Image::DrawRect(const engine::Rect& rect) const {
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || rect.height <= 0)
        return rect;
    const float spriteAspect = sprite->rect.width / sprite->rect.height;
    // The rectangle is too wide, so height decides: a square sprite in 200 by 100 is drawn 100
    // wide, 50 in from the left.
    if (rect.width / rect.height > spriteAspect) {
        const float width = rect.height * spriteAspect;
        return {rect.x + (rect.width - width) / 2, rect.y, width, rect.height};
    }
    const float height = rect.width / spriteAspect;
    return {rect.x, rect.y + (rect.height - height) / 2, rect.width, height};
}

engine::Rect Image::FilledRect(const engine::Rect& drawRect) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    engine::Rect filled = drawRect;
    if (fillMethod == FillMethod::Horizontal) {
        filled.width = drawRect.width * amount;
        // Keeps the right edge fixed: a quarter of 200 is 50 wide and starts 150 in.
        if (fillOrigin == FillOrigin::Right) filled.x = drawRect.xMax() - filled.width;
    } else if (fillMethod == FillMethod::Vertical) {
        filled.height = drawRect.height * amount;
        if (fillOrigin == FillOrigin::Top) filled.y = drawRect.yMax() - filled.height;
    }
    return filled;
}

}  // namespace ui
