// The match manager facility: host and client states, the callbacks a game gets, the current manager and its
// hand-over before a scene reload, and the device's own address on its room link.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/voice/NetworkManager.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomCore.h"
#include "tests/support/EngineFixture.h"

namespace {

class RecordingManager : public net::NetworkManager {
public:
    std::vector<std::string> calls;

protected:
    void OnStartClient() override { calls.push_back("start client"); }
    void OnStopClient() override { calls.push_back("stop client"); }
    void OnServerAddPlayer(int connectionId) override { calls.push_back("add player " + std::to_string(connectionId)); }
};

class NetworkManagerTest : public testsupport::EngineFixture {
protected:
    // Each call builds a new object with its own manager, so two calls in one test leave two
    // managers alive at once.
    RecordingManager* Make() { return engine::GameObject::Create("Network")->AddComponent<RecordingManager>(); }
};

TEST_F(NetworkManagerTest, HostingRunsTheServerStartsTheClientAndAddsTheHostsPlayer) {
    RecordingManager* manager = Make();
    manager->StartHost();
    EXPECT_TRUE(manager->IsServerActive());
    EXPECT_TRUE(manager->IsClientActive());
    manager->StopHost();
    EXPECT_FALSE(manager->IsServerActive());
    EXPECT_FALSE(manager->IsClientActive());
    // One ordered list covers count and order together: the host's own player has the connection
    // id 0 and is added only after the client has started, and StopHost ends the client with a
    // single "stop client".
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"start client", "add player 0", "stop client"}));
}

TEST_F(NetworkManagerTest, AClientStopsOnceAndKeepsItsServerAddress) {
    RecordingManager* manager = Make();
    EXPECT_EQ(manager->ClientServerAddress(), "localhost");
    manager->networkAddress = "10.0.0.7";
    manager->StartClient();
    manager->StopClient();
    // A second stop must stay silent, so the list below holds "stop client" once.
    manager->StopClient();
    EXPECT_FALSE(manager->IsServerActive());
    EXPECT_EQ(manager->ClientServerAddress(), "10.0.0.7");
    EXPECT_EQ(manager->calls, (std::vector<std::string>{"start client", "stop client"}));
}

TEST_F(NetworkManagerTest, TheNewestManagerIsCurrentUntilItIsForgotten) {
    RecordingManager* first = Make();
    EXPECT_EQ(net::NetworkManager::singleton.get(), first);
    RecordingManager* second = Make();
    EXPECT_EQ(net::NetworkManager::singleton.get(), second);
    net::NetworkManager::DestroyVoiceServiceInstance();
    EXPECT_FALSE(net::NetworkManager::singleton);
    // Forgetting clears only the static pointer. Neither manager is destroyed, and the first one
    // does not become current again in place of the second.
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(NetworkManagerTest, TheLocalAddressIsTheDevicesOwnOnItsRoomLink) {
    net::RoomCore core;
    net::EmbeddedRoomClient device(core);
    net::Room::SetClient(&device);
    EXPECT_EQ(net::NetworkManager::LocalAddress(), "127.0.0.1");
    // Room keeps a pointer to `device`, which is a local of this test. It is reset here, before
    // the end of the scope, because a later user of Room would otherwise reach a destroyed client.
    net::Room::SetClient(nullptr);
}

}  // namespace
