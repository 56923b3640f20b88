/*
 * Converts between screen pixels and canvas units and finds the canvases that drawing and clicking
 * start from. ScaleFactor is the shared basis: CanvasRect and ScreenToCanvas both divide by it, so
 * layout and pointer positions agree as long as they use the same screen size.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"

namespace ui {

float Canvas::ScaleFactor(engine::Vec2 screen) const {
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space makes a screen twice as wide and half as tall keep the scale at a 0.5 match.
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a 1080x1920 reference, a 2160x1920 screen has logs 1 and 0: match 0 gives scale 2,
    // match 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

engine::Vec2 Canvas::ShownScreenSize() const {
    return screenSize.x > 0 && screenSize.y > 0 ? screenSize : referenceResolution;
}

engine::Rect Canvas::CanvasRect() const {
    const engine::Vec2 screen = ShownScreenSize();
    const float scale = ScaleFactor(screen);
    return {0, 0, screen.x / scale, screen.y / scale};
}

engine::Vec2 Canvas::ScreenToCanvas(engine::Vec2 screenPoint, engine::Vec2 screen) const {
    const float scale = ScaleFactor(screen);
    return {screenPoint.x / scale, (screen.y - screenPoint.y) / scale};
}

Canvas* Canvas::RootCanvasOf(const engine::GameObject& object) {
    Canvas* root = nullptr;
    // The walk does not stop at the first canvas; each higher one replaces it, so the outermost
    // remains.
    for (const engine::GameObject* at = &object; at; at = at->parent())
        if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
    return root;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<Canvas*> canvases = engine::MainLoop::Current().FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return RootCanvasOf(c->gameObject()) != c; });
    // The sort must be stable so that canvases with equal sortingOrder keep the order in which
    // they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

}  // namespace ui
