#pragma once
// A turn of the canvas plane about some point, as ancestors' z rotations combine: p → R·p + offset,
// R turning counter-clockwise (canvas y grows upwards) by `degrees`.
#include <cmath>
#include <numbers>

#include "platform/engine/Vector.h"

namespace render {

struct PlaneRotation {
    float degrees = 0;
    float cos = 1;
    float sin = 0;
    engine::Vec2 offset;

    static PlaneRotation About(engine::Vec2 pivot, float degrees) {
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        PlaneRotation turn{degrees, std::cos(radians), std::sin(radians), {}};
        turn.offset = pivot - turn.Turn(pivot);
        return turn;
    }

    engine::Vec2 Apply(engine::Vec2 p) const { return Turn(p) + offset; }
    // `inner` first, then this turn.
    PlaneRotation After(const PlaneRotation& inner) const {
        return {degrees + inner.degrees, cos * inner.cos - sin * inner.sin, sin * inner.cos + cos * inner.sin,
                Apply(inner.offset)};
    }

private:
    engine::Vec2 Turn(engine::Vec2 p) const { return {cos * p.x - sin * p.y, sin * p.x + cos * p.y}; }
};

}  // namespace render
