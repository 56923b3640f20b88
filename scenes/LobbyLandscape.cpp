#include "scenes/LobbyLandscape.h"

#include "scenes/SceneKit.h"

namespace scenes {

void PlaceLobbyForLandscape(engine::GameObject& canvas, const RegistrationScreens& entry) {
    engine::GameObject& lobby = *entry.registrationCanvas;
    // Where each part's top-left corner goes on the 1920 × 1080 landscape canvas (a band of it in the middle
    // of a wider one), and at what scale.
    PlaceForLandscape(lobby, {
                                 {"SettingsTap", 0, 0},
                                 {"AlertSign", 45, 50},
                                 // Right of the corner the chats' buttons take in a room.
                                 {"Campaign", 400, 40},
                                 {"MusicButton", 610, 40},
                                 {"Modes", 830, 40},
                                 {"Title", 0, 170, 0.8f},
                                 {"TitleUnderline", 0, 274, 0.8f},
                                 {"TutorialButton", 300, 470},
                                 // Under the corner where the chats' panels open in a room.
                                 {"MuteMusicButton", 120, 860},
                                 {"RoundTutorialButton", 480, 860},
                                 {"PendingUserFiles", 0, 960, 0.8f},
                                 {"CreateJoinRoom/PlayerForm", 960, 140, 0.85f},
                                 {"CreateJoinRoom/Consent", 1036, 560, 0.85f},
                                 {"CreateJoinRoom/Play", 1164, 740, 0.85f},
                                 {"PlayersList", 960, 130, 0.74f},
                             });
    // The sub-menu's row (built 322 below its top, from x 140) under the title on the left.
    if (engine::GameObject* subMenu = canvas.FindChild("SubMenu"))
        PlaceByShape(*subMenu->AddComponent<OrientationPlacements>(), subMenu, false, -45, 88.5f, 0.75f, true);
}

}  // namespace scenes
