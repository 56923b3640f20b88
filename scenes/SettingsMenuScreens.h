#pragma once
// The content settings behind five quick taps on the registration screen's top-left corner: the sliding sub-menu, the menu
// panel with the update and content views, the status line and progress bar, the download
// confirmation, the restart screen, the server-error popup and the start-up check's update popup.
#include "platform/engine/GameObject.h"

class AutoUpdateFromApiCtrl;
class LobbyManager;
class UpdateAPIManager;

namespace scenes {

struct RegistrationScreens;

// Builds the screens under `canvas` and ties them to the content manager and the start-up check,
// whose canvas is the entry's connecting canvas (a popup whose "Box" holds the connecting message). The
// tap area lies on the registration canvas, which the lobby hides and shows it with.
void BuildSettingsMenuScreens(engine::GameObject& canvas, UpdateAPIManager& manager, AutoUpdateFromApiCtrl& check,
                              const RegistrationScreens& entry, LobbyManager& lobby);

}  // namespace scenes
