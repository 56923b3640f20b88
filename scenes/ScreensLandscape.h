#pragma once
// The landscape arrangements of the screens over the lobby and the game that are built for portrait: the
// content and settings views, the consent texts, the tutorials, the bonus wheel and the end of the
// session fill a landscape screen, their parts side by side and as large as the lobby's, instead of
// showing as a small portrait column.
#include "platform/engine/GameObject.h"
#include "scenes/GameScreens.h"

namespace scenes {

// Call once those screens are built under `canvas`, before the canvas's panels are fitted to the window.
void PlaceScreensForLandscape(engine::GameObject& canvas, const GameScreens& screens);

}  // namespace scenes
