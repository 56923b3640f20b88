#pragma once
// The lobby's landscape layout: the registration canvas fills a landscape screen, its title, corner
// controls, settings sub-menu, tutorial and saved-player controls on the left, the player form or the
// room's players on the right, each larger than a portrait column would show them.
#include "platform/engine/GameObject.h"
#include "scenes/RegistrationScreens.h"

namespace scenes {

// Call once the lobby's screens and the settings sub-menu under `canvas` are built.
void PlaceLobbyForLandscape(engine::GameObject& canvas, const RegistrationScreens& entry);

}  // namespace scenes
