#pragma once
// Easing curves: how a tween's progress through its duration maps to progress between its values.
namespace ui {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutBack, InOutSine, OutCubic };

// The eased progress at `t` (0..1 of the duration, clamped): 0 at the start and exactly 1 at the
// end; OutBack goes past 1 before it settles.
float EaseProgress(Ease ease, float t);

}  // namespace ui
