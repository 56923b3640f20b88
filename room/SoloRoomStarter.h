#pragma once
// Takes one player straight into a game on the room service: connects, opens a room of its own
// and, as its master, starts the game. It stands where the lobby's player form and start button
// will stand, so the quiz can be played before the lobby exists.
#include <string>

#include "platform/engine/Component.h"

class SoloRoomStarter : public engine::Component {
public:
    std::string playerName = "Player";
    std::string appId = "quillora";
    std::string gameVersion = "1";

    void Start() override;

private:
    void EnterRoom();
    void StartAsMaster();
};
