#pragma once
// The way into a room: splash, the registration canvas with the mode buttons, the player form and
// consent toggle, the saved-form popup, the players list with the master's start button, and the
// lobby's popups.
#include "platform/engine/GameObject.h"

class ClientManager;
class GDRPScreenCtrl;
class LobbyManager;
class SplashLoader;

namespace scenes {

struct RegistrationScreens {
    engine::GameObject* splashCanvas = nullptr;
    engine::GameObject* registrationCanvas = nullptr;
    engine::GameObject* connectingCanvas = nullptr;
    engine::GameObject* askStartGame = nullptr;
};

// Builds the screens under `canvas` and ties them to the lobby, consent, splash and client endpoint.
RegistrationScreens BuildRegistrationScreens(engine::GameObject& canvas, LobbyManager& lobby, GDRPScreenCtrl& consent,
                                             SplashLoader& splash, ClientManager& client);

}  // namespace scenes
