#pragma once
// A root of interface drawing. The canvas is laid out at its reference resolution, scaled to the
// screen it is shown on (matching the screen's width, height or a blend of both); every object below
// it is placed from the canvas rectangle down through the objects' rect transforms.
// A canvas inside another canvas is placed, drawn and clicked as part of the outer one.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace ui {

class Canvas : public engine::Component {
public:
    engine::Vec2 referenceResolution{1080, 1920};  // a portrait phone
    // 0: the canvas width follows the screen width; 1: the height follows the height; between: a blend.
    float matchWidthOrHeight = 0;
    // Canvases with a higher order draw on top of (and are clicked before) those with a lower one.
    int sortingOrder = 0;
    // Size in pixels of the screen the canvas is shown on, set by the renderer; zero: the reference resolution.
    engine::Vec2 screenSize;

    // Screen pixels per canvas unit on a screen of that size.
    float ScaleFactor(engine::Vec2 screen) const;
    // The canvas rectangle in canvas units: origin at the lower left, its size the screen's in canvas units.
    engine::Rect CanvasRect() const;
    // A screen point (pixels, y growing downwards) as a canvas point (y growing upwards).
    engine::Vec2 ScreenToCanvas(engine::Vec2 screenPoint, engine::Vec2 screen) const;

    // The canvas this object is drawn on (the outermost canvas at or above it), or nullptr.
    static Canvas* RootCanvasOf(const engine::GameObject& object);
    // Active outermost canvases, in drawing order: by sorting order, then by creation.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

private:
    engine::Vec2 ShownScreenSize() const;
};

}  // namespace ui
