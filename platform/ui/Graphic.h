#pragma once
// Base of everything drawn on a canvas: a tint colour, and whether the rectangle catches clicks.
// A graphic is drawn while it is active and enabled, its alpha multiplied by the canvas groups above.
#include "platform/engine/Component.h"
#include "platform/media/Color.h"

namespace ui {

class Graphic : public engine::Component {
public:
    media::Color color = media::Color::white;
    bool raycastTarget = true;
};

}  // namespace ui
