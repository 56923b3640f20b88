#pragma once
// The part of a rectangle a radial fill shows: a pie that starts at the middle of the origin's side
// and turns by fillAmount × 360°. Angles are measured as if the rectangle were a square, so half the
// amount covers half the rectangle whatever its proportions.
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/ui/Image.h"

namespace render {

// The pie as a triangle fan: the rectangle's centre, then the outline along the edges from the start
// to the end of the turn. Empty when the amount is zero or less; an amount above 1 counts as 1.
std::vector<engine::Vec2> RadialFillFan(const engine::Rect& rect, ui::FillOrigin origin, bool clockwise, float amount);

}  // namespace render
