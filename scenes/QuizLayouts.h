#pragma once
// The quiz screen's fit to the window: its elements anchored so that they keep their places in portrait
// and centre in landscape, the two layout records and what applies them on every change of the
// window's shape, and the adapters that scale elements with the aspect ratio.
#include "platform/engine/GameObject.h"
#include "scenes/GameScreens.h"

namespace scenes {

void BuildQuizLayouts(const GameScreens& screens, engine::GameObject& canvas, engine::GameObject& managers);
// The canvas's other full-screen panels, laid out for portrait, kept whole as a centred column in landscape.
void FitPortraitScreens(engine::GameObject& canvas, const GameScreens& screens);

}  // namespace scenes
