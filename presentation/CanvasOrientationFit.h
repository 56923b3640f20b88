#pragma once
// Lays its canvas out at a portrait reference size while the screen is portrait (the width follows the
// screen's) and at a landscape one while it is landscape (the height follows), so both layouts of the
// quiz screen keep their proportions in any window.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class CanvasOrientationFit : public engine::Component {
public:
    engine::Vec2 portraitReference{1080, 1920};
    engine::Vec2 landscapeReference{1920, 1080};

    void Awake() override { Update(); }
    void Update() override;
};
