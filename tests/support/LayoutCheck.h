#pragma once
// A check of the interface as shown, over the object tree: the faults a player would see or hit.
//   - a control (a widget, even one switched off for a moment, or a click area) that a click at its centre
//     reaches lies partly off the screen;
//   - two such controls overlap, so a tap near their common edge goes to the wrong one;
//   - such a control and a label of another object overlap, the label not hidden by an opaque panel or a
//     modal's shade;
//   - a control lies under a panel that is neither a screen (or its column) nor a modal's backdrop;
//   - a modal's shaded backdrop leaves part of the screen undimmed, or a control outside it live.
// And, separately, text of the screen in use too small to read.
// A control that a click at its centre cannot reach (under a modal's backdrop or another screen, or parked
// off the screen) is not checked: it is not on the screen the player is using.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/ui/Text.h"

namespace testsupport {

// Shows the interface on a screen of `width` × `height` pixels: the screen's size and every canvas's.
void ShowOnScreen(int width, int height);

// The controls a click reaches, each with its rectangle in canvas units.
struct ShownControl {
    engine::GameObject* object;
    engine::Rect rect;
};
std::vector<ShownControl> ReachableControls();

// The part of a label's rectangle its lines cover, in canvas units.
engine::Rect InkRect(const ui::Text& label);

// Every fault of the interface as shown now, one line each naming the objects; empty when it holds.
std::vector<std::string> LayoutFaults();

// Every label of the screen in use (not under another screen or a modal's shade) whose text shows smaller
// than `minimumPixels` on the screen, one line each with its size in pixels.
std::vector<std::string> SmallTexts(float minimumPixels);

}  // namespace testsupport
