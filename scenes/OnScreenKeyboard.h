#pragma once
// Text entry for touch devices: the on-screen keyboard (its own canvas above the game's, three layouts
// of keys, dragged by its top bar) and the input overlay around the field being edited. On a device
// built with the build setting "mobile" = "true", a click on any input field of the canvas lays the
// overlay and shows the keyboard; elsewhere both stay out of the way.
#include "platform/engine/GameObject.h"

namespace scenes {

void BuildOnScreenKeyboard(engine::GameObject& canvas);

}  // namespace scenes
