#pragma once
// Colours: Color32 is one RGBA texel as stored in a texture; Color is the float form used for tints.
#include <algorithm>
#include <cstdint>

namespace media {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(Color32, Color32) = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    static const Color white;
    static const Color black;
    static const Color clear;

    // Each channel is clamped to 0..1 and rounded to the nearest of the 256 steps.
    constexpr Color32 ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }
    friend bool operator==(Color, Color) = default;

private:
    static constexpr uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};

}  // namespace media
