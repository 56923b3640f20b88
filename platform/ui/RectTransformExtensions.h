#pragma once
// Named presets for the anchors and the pivot of an interface rectangle, and the preset a rectangle's
// anchors match.
#include "platform/engine/RectTransform.h"

namespace ui {

enum class AnchorPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottonCenter = 7,
    BottomRight = 8,
    BottomStretch = 9,  // leaves the anchors as they are
    VertStretchLeft = 10,
    VertStretchRight = 11,
    VertStretchCenter = 12,
    HorStretchTop = 13,
    HorStretchMiddle = 14,
    HorStretchBottom = 15,
    StretchAll = 16,
};

enum class PivotPresets {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

class RectTransformExtensions {
public:
    // Moves the rectangle to (offsetX, offsetY) from its anchors, then sets the anchors of the preset
    // (none for BottomStretch or a value outside the presets). Pivot and size offset stay.
    static void SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX = 0, int offsetY = 0);
    // The first preset whose anchors both equal the rectangle's; MiddleCenter when none does.
    static AnchorPresets GetAnchorType(const engine::RectTransform& source);
    // Sets the pivot of the preset; a value outside the presets leaves it as it is.
    static void SetPivot(engine::RectTransform& source, PivotPresets preset);
};

}  // namespace ui
