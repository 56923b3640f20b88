#pragma once
// Sizes the orthographic camera on its object to a number of world units (across the height in
// portrait, across the width in landscape) at creation, and keeps the nine anchor points of its view.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Color.h"
#include "platform/render/Camera.h"

class LeaderboardScreenAdj : public engine::Component {
public:
    enum class Constraint { Landscape = 0, Portrait = 1 };

    static engine::Ref<LeaderboardScreenAdj> Instance;

    engine::Ref<render::Camera> camera;  // the camera on the same object, taken at creation
    float UnitsSize = 1;
    Constraint constraint = Constraint::Portrait;
    media::Color wireColor{1, 1, 1, 1};

    float Width = 0, Height = 0;
    engine::Vec3 BottomLeft, BottomCenter, BottomRight, MiddleLeft, MiddleCenter, MiddleRight, TopLeft, TopCenter,
        TopRight;

    void Awake() override;
    void ComputeResolution();
};
