/*
 * Maps a tween's time fraction to eased progress with one formula per curve, written in terms of
 * either the elapsed or the remaining fraction.
 */
#include "platform/ui/Ease.h"

#include <cmath>
#include <numbers>

namespace ui {
namespace {
// How far OutBack overshoots: about a tenth of the distance.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float EaseProgress(Ease ease, float t) {
    // Handling the ends first makes them exact, free of rounding in the formulas.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float rest = 1 - t;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - rest * rest;
        // Both halves give 0.5 at t = 0.5, so the curve has no jump.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        case Ease::OutBack: return 1 - (kBackOvershoot + 1) * rest * rest * rest + kBackOvershoot * rest * rest;
        case Ease::InOutSine: return (1 - std::cos(std::numbers::pi_v<float> * t)) / 2;
        case Ease::OutCubic: return 1 - rest * rest * rest;
    }
    return t;
}

}  // namespace ui
