#pragma once
// Colours: Color32 is one RGBA texel as stored in a texture; Color is the float form used for tints.
#include <algorithm>
#include <cmath>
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

// How bright an sRGB colour looks, 0 (black) to 1 (white); alpha is ignored.
inline float RelativeLuminance(Color c) {
    const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// Contrast of text of one colour on the other, 1 (none) to 21 (black on white); 4.5 reads well.
inline float ContrastRatio(Color a, Color b) {
    const float la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

}  // namespace media
