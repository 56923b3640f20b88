#pragma once
// The main game scene loaded in process on its own room service and data folder, stepped by hand.
#include <memory>
#include <string>

#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/RoomCore.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainGameDriving.h"
#include "tests/support/TempFolders.h"

namespace testsupport {

class MainGameFixture : public EngineFixture {
protected:
    MainGameFixture();
    ~MainGameFixture() override;

    // Loads the main scene and runs its first frame.
    void LoadMainGame();
    // Fills the player form as `name`, enters a room and, as its master, starts the game; `beforeStart` runs in
    // the room just before the start.
    void RegisterAndStart(const std::string& name, const std::function<void()>& beforeStart = {});
    // Steps frames until `done` holds or `seconds` of game time have passed; true when it held.
    template <class Condition>
    bool RunUntil(Condition done, double seconds) { return StepUntil(loop, done, seconds); }

    io::TempDataFolder data;
    net::RoomCore core;
    std::unique_ptr<net::EmbeddedRoomClient> client;
};

}  // namespace testsupport
