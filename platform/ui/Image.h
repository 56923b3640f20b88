#pragma once
// A sprite drawn in the object's rectangle, tinted by the colour, optionally only partly filled.
// Fill origins: a horizontal fill grows from the left, or from the right with Right; a vertical fill
// from the bottom, or from the top with Top; a radial fill starts at the named side's midpoint and
// turns clockwise or not.
#include <memory>

#include "platform/engine/Vector.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Graphic.h"

namespace ui {

enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
public:
    std::shared_ptr<media::Sprite> sprite;  // none: a plain rectangle of the colour
    float fillAmount = 1;                   // 0..1 of the picture shown
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;              // radial fill only
    bool preserveAspect = false;

    // Sizes the object's rectangle to the sprite's rectangle at the canvas's 100 pixels per unit;
    // nothing without a sprite.
    void SetNativeSize();
    // Where the sprite is drawn in `rect`: the whole of it, or with preserveAspect the largest
    // centred rectangle of the sprite's proportions.
    engine::Rect DrawRect(const engine::Rect& rect) const;
    // The part of `drawRect` a horizontal or vertical fill shows; all of it for a radial fill.
    engine::Rect FilledRect(const engine::Rect& drawRect) const;
};

}  // namespace ui
