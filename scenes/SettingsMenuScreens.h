#pragma once
// The content settings behind five quick taps on the top-left corner: the sliding sub-menu, the menu
// panel with the update and content views, the status line and progress bar, the download
// confirmation, the restart screen, the server-error popup and the start-up check's update popup.
#include "platform/engine/GameObject.h"

class AutoUpdateFromApiCtrl;
class UpdateAPIManager;

namespace scenes {

// Builds the screens under `canvas` and ties them to the content manager and the start-up check,
// whose canvas is `connectingCanvas` (a popup whose "Box" holds the connecting message).
void BuildSettingsMenuScreens(engine::GameObject& canvas, UpdateAPIManager& manager, AutoUpdateFromApiCtrl& check,
                              engine::GameObject& connectingCanvas);

}  // namespace scenes
