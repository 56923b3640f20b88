#pragma once
// An orthographic view of the world plane: where it looks and how many world units half its height
// shows. Its aspect is the screen's.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace render {

class Camera : public engine::Component {
public:
    engine::Vec3 position;
    float orthographicSize = 5;

    // Screen width ÷ height; 1 while the screen has no height.
    float aspect() const;
};

}  // namespace render
