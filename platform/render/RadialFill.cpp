/*
 * Turns a fill amount into fan points: the centre, the start, each corner strictly inside the
 * turn, then the end. Angles grow counter-clockwise from the right side, so a clockwise turn is
 * negative and walks the corners downwards.
 */
#include "platform/render/RadialFill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace render {
namespace {

float StartDegrees(ui::FillOrigin origin) {
    switch (origin) {
        case ui::FillOrigin::Right: return 0;
        case ui::FillOrigin::Top: return 90;
        case ui::FillOrigin::Left: return 180;
        case ui::FillOrigin::Bottom: return 270;
    }
    return 0;
}

// Where the ray from the centre at `degrees` leaves the rectangle.
engine::Vec2 EdgePoint(const engine::Rect& rect, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float dx = std::cos(radians);
    const float dy = std::sin(radians);
    // Dividing by the larger component carries the direction out to a square of half-side 1: at
    // 45° both quotients become 1, which is the top right corner.
    const float reach = std::max(std::abs(dx), std::abs(dy));
    const engine::Vec2 centre = rect.center();
    return {centre.x + dx / reach * rect.width / 2, centre.y + dy / reach * rect.height / 2};
}

}  // namespace

std::vector<engine::Vec2> RadialFillFan(const engine::Rect& rect, ui::FillOrigin origin, bool clockwise, float amount) {
    if (amount <= 0) return {};
    const float start = StartDegrees(origin);
    const float turn = std::min(amount, 1.0f) * 360 * (clockwise ? -1 : 1);
    const float end = start + turn;
    std::vector<engine::Vec2> fan{rect.center(), EdgePoint(rect, start)};
    // Corners lie at 45° + k·90°; the starts are side midpoints, so none starts on a corner.
    if (clockwise) {
        // The first corner below the start: from Top (90), ceil(0.5) - 1 = 0 gives 45. At amount
        // 0.5 the end is -90, so 45 and -45 are added.
        for (float corner = 45 + 90 * (std::ceil((start - 45) / 90) - 1); corner > end; corner -= 90)
            fan.push_back(EdgePoint(rect, corner));
    } else {
        for (float corner = 45 + 90 * (std::floor((start - 45) / 90) + 1); corner < end; corner += 90)
            fan.push_back(EdgePoint(rect, corner));
    }
    fan.push_back(EdgePoint(rect, end));
    return fan;
}

}  // namespace render
