// What the main scene shows when a room cannot be entered or the room service goes: the 2 s join-failure
// popup before the form returns, and the disconnect popup, with the room-lost note over it when the device
// was in a room.
#include <gtest/gtest.h>

#include "content/ContentSelection.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "room/LobbyManager.h"
#include "tests/support/MainGameFixture.h"

namespace {

constexpr const char* kCanvas = "MainCanvas/";
constexpr const char* kForm = "MainCanvas/RegistrationCanvas/CreateJoinRoom/";

class RoomFailures : public testsupport::MainGameFixture {
protected:
    static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }
    static bool Shown(const std::string& path) {
        engine::GameObject* object = At(path);
        return object && object->activeInHierarchy();
    }
    static bool Click(const std::string& path) {
        engine::GameObject* object = At(path);
        return object && ui::EventSystem::Instance->Click(*object);
    }
    // A pointer press on the object's centre: true when that object, the top-most there, took it.
    static bool Tap(const std::string& path) {
        engine::GameObject* object = At(path);
        return object && ui::EventSystem::Instance->PointerClick(ui::WorldRect(*object).center()) == object;
    }
    void Submit(const std::string& name) {
        const std::string failure = testsupport::SubmitPlayerFormAs(loop, *client, name);
        ASSERT_TRUE(failure.empty()) << failure;
    }
};

TEST_F(RoomFailures, ARefusedJoinOrCreateShowsThePopupForTwoSecondsThenTheForm) {
    struct Case {
        const char* what;
        bool roomListed;  // another device's room of this game and campaign is in the lobby: a join
        bool atOnce;      // the service refuses the request call itself, else later with a code
    } cases[] = {{"create refused later", false, false},
                 {"join refused later", true, false},
                 {"create refused at once", false, true},
                 {"join refused at once, then the create too", true, true}};
    net::EmbeddedRoomClient host(core);
    loop.onInput.Add([&host] { host.Poll(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadMainGame();
        if (c.roomListed) {
            host.SetNickName("Host_h");
            host.Connect("quillora", "1");
            Advance(0.1);
            net::RoomOptions options;
            options.SetMaxPlayers(50);
            host.CreateRoom(LobbyManager::Instance->gameNameForRoom + "_" + content::SelectedCampaign() + "_1", options);
            Advance(0.1);
        }
        core.RefuseRoomRequests(net::RoomRefusal{.atOnce = c.atOnce, .code = net::FailureCode::Full});
        log.Clear();
        Submit("Ada");
        Advance(0.1);
        EXPECT_EQ(log.Contains("CheckToCreateOrJoinRoom Joining an existing room"), c.roomListed);
        EXPECT_EQ(log.Contains("Nameserver not found"), c.atOnce);
        EXPECT_TRUE(Shown(std::string(kCanvas) + "JoinFailed"));
        Advance(1.7);
        EXPECT_TRUE(Shown(std::string(kCanvas) + "JoinFailed")) << "gone before 2 s";
        Advance(0.4);
        EXPECT_FALSE(Shown(std::string(kCanvas) + "JoinFailed"));
        EXPECT_TRUE(Shown(std::string(kForm) + "PlayerForm"));
        EXPECT_FALSE(Shown("MainCanvas/RegistrationCanvas/PlayersList"));
        EXPECT_FALSE(client->InRoom());
        auto* play = At(std::string(kForm) + "Play");
        ASSERT_TRUE(play && play->activeInHierarchy());
        EXPECT_TRUE(play->GetComponent<ui::Button>()->interactable) << "the player cannot try again";
        // With the service willing again, the same form enters a room.
        core.RefuseRoomRequests(std::nullopt);
        EXPECT_TRUE(Click(std::string(kForm) + "Play"));
        Advance(0.2);
        EXPECT_TRUE(client->InRoom());
        host.LeaveRoom(false);
        client->LeaveRoom(false);
        Advance(0.1);
        loop.scenes().UnloadAll();
        Advance(0.1);
    }
}

TEST_F(RoomFailures, ALostServiceShowsTheDisconnectPopupAndTheRoomLostNoteOnlyFromARoom) {
    struct Case {
        const char* what;
        bool inRoom;
        net::DisconnectCause cause;
        bool roomLost;
    } cases[] = {{"on the form", false, net::DisconnectCause::ServerTimeout, false},
                 {"in a room, timed out", true, net::DisconnectCause::ServerTimeout, true},
                 {"in a room, closed by the server", true, net::DisconnectCause::ClosedByServer, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LoadMainGame();
        if (c.inRoom) {
            Submit("Ada");
            ASSERT_TRUE(RunUntil([this] { return client->InRoom(); }, 2));
        } else {
            ASSERT_TRUE(RunUntil([this] { return client->IsConnected() && Shown(std::string(kForm) + "PlayerForm"); }, 15));
        }
        ASSERT_TRUE(core.DisconnectUser(client->UserId(), c.cause));
        Advance(0.1);
        EXPECT_TRUE(Shown(std::string(kCanvas) + "Disconnected"));
        EXPECT_EQ(Shown(std::string(kCanvas) + "ConnectionLost"), c.roomLost);
        EXPECT_TRUE(log.Contains("Disconnected from the room service: " + std::string(net::ToString(c.cause))));
        if (c.roomLost) {
            // The note is drawn over the disconnect popup; OK uncovers its Restart.
            EXPECT_TRUE(Tap(std::string(kCanvas) + "ConnectionLost/Box/Ok"));
            Advance(0.1);
            EXPECT_FALSE(Shown(std::string(kCanvas) + "ConnectionLost"));
        }
        ASSERT_TRUE(Tap(std::string(kCanvas) + "Disconnected/Box/Restart"));
        // The scene loads again and connects: the form comes back without either popup.
        ASSERT_TRUE(RunUntil([this] { return client->IsConnected() && Shown(std::string(kForm) + "PlayerForm"); }, 20));
        EXPECT_FALSE(Shown(std::string(kCanvas) + "Disconnected"));
        EXPECT_FALSE(Shown(std::string(kCanvas) + "ConnectionLost"));
        loop.scenes().UnloadAll();
        Advance(0.1);
        log.Clear();
    }
}

}  // namespace
