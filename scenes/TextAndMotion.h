#pragma once
// The main scene's small text behaviours and entrance animations: a cut player name, the title's
// underscore line, panels that pop, a caption that punches, stars that jump and a pulsing hint.
#include "scenes/GameScreens.h"
#include "scenes/RegistrationScreens.h"

namespace scenes {

void AddTextAndMotion(const GameScreens& screens, const RegistrationScreens& entry);

}  // namespace scenes
