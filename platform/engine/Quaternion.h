#pragma once
// A rotation as a unit quaternion, made from and read back as Euler angles in degrees (applied about z,
// then x, then y).
#include <cmath>

#include "platform/engine/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Euler(Vec3 degrees) {
        constexpr float half = 3.14159265f / 360;
        const float cx = std::cos(degrees.x * half), sx = std::sin(degrees.x * half);
        const float cy = std::cos(degrees.y * half), sy = std::sin(degrees.y * half);
        const float cz = std::cos(degrees.z * half), sz = std::sin(degrees.z * half);
        // qy * qx * qz
        return {cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz, cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }

    // Angles in 0..360.
    Vec3 eulerAngles() const {
        constexpr float toDegrees = 180 / 3.14159265f;
        const float m12 = 2 * (y * z - w * x);
        const float ax = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -m12)));
        const float ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
        const float az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
        const auto wrap = [](float degrees) { return degrees < 0 ? degrees + 360 : degrees; };
        return {wrap(ax * toDegrees), wrap(ay * toDegrees), wrap(az * toDegrees)};
    }

    float Length() const { return std::sqrt(x * x + y * y + z * z + w * w); }
};

}  // namespace engine
