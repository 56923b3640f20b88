#pragma once
// On a very large screen (3000 pixels or more either way) the game is drawn at half resolution and the
// window scales it up: a quarter of a second after start, the render ratio is scaled by screenScale.
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class WebGLScreenFix : public engine::Component {
public:
    static constexpr int kLargeScreenPixels = 3000;
    float screenScale = 1;

    void Start() override;

private:
    engine::Routine ScaleRatio();
};
