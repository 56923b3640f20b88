#pragma once
// Base of everything drawn on a canvas: a tint colour, and whether the rectangle catches clicks.
// A graphic is drawn while it is active and enabled, its alpha multiplied by the canvas groups above,
// its colour multiplied by the state tint that a pressed widget on its object sets and by the look of a
// widget on its object that refuses presses.
#include "platform/engine/Component.h"
#include "platform/media/Color.h"

namespace ui {

class Graphic : public engine::Component {
public:
    media::Color color = media::Color::white;
    media::Color stateTint = media::Color::white;

    media::Color DrawnColor() const;
    bool raycastTarget = true;
};

}  // namespace ui
