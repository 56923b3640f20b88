#pragma once
// Where content sits in a rectangle: one of nine anchors, upper-left to lower-right.

namespace ui {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Share of the free width placed left of the content: 0 left, 0.5 centre, 1 right.
inline float HorizontalShare(TextAnchor anchor) { return static_cast<int>(anchor) % 3 * 0.5f; }
// Share of the free height placed above the content: 0 upper, 0.5 middle, 1 lower.
inline float VerticalShare(TextAnchor anchor) { return static_cast<int>(anchor) / 3 * 0.5f; }

}  // namespace ui
