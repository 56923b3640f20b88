#pragma once
// Lays its canvas out at a portrait reference size while the screen is portrait and at a landscape one
// while it is landscape, so both layouts of the quiz screen keep their proportions in any window. The
// canvas is never smaller than its reference: on a screen narrower than the reference (a tall phone, a 4:3
// landscape window) the width follows the screen's and the canvas grows taller; on one wider (a 3:4
// tablet, a wide landscape window) the height follows and it grows wider.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class CanvasOrientationFit : public engine::Component {
public:
    engine::Vec2 portraitReference{1080, 1920};
    engine::Vec2 landscapeReference{1920, 1080};

    void Awake() override { Update(); }
    void Update() override;
};
