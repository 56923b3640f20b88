#pragma once
// How sharp an outline is drawn: the pixels of a row that are neither of the two colours meeting there.
#include <algorithm>
#include <cstdlib>

#include "platform/media/Texture.h"

namespace testsupport {

// Pixels of row `y` from `x0` to `x1` farther than `tolerance` (on some channel) from both `a` and `b`. A
// sharp edge between them shows one or two; a small picture scaled up shows a blurred run of many.
inline int PixelsBetween(const media::Texture& picture, int y, int x0, int x1, media::Color32 a, media::Color32 b,
                         int tolerance = 24) {
    const auto near = [tolerance](media::Color32 p, media::Color32 c) {
        return std::max({std::abs(p.r - c.r), std::abs(p.g - c.g), std::abs(p.b - c.b)}) <= tolerance;
    };
    int between = 0;
    for (int x = x0; x <= x1; ++x) {
        const media::Color32 p = picture.GetPixel(x, y);
        if (!near(p, a) && !near(p, b)) ++between;
    }
    return between;
}

}  // namespace testsupport
