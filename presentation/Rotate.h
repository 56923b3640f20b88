#pragma once
// Turns its object about the vertical axis at 100 degrees per second, for as long as it is enabled.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100;

    engine::Vec3 angle;  // Euler angles in degrees; the y angle wraps into 0..360

    void Start() override;
    void Update() override;
};
