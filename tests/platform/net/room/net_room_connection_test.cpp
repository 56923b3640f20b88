// Connecting to the room service, user ids, disconnect causes and the partition by application and version.
#include <set>

#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;

// Gives the suite its name and takes everything else from the fixture: user ids that count up from
// "user1" and a Frame() that polls each device once.
class RoomConnection : public nettest::RoomFixture {};

// Connect() changes nothing that can be seen at once; the flag, the event and the user id come
// with the poll in the next frame. Outside a room the local player has join number 0.
TEST_F(RoomConnection, ConnectIsAsynchronousAndTheServiceAssignsTheUserId) {
    Device& device = AddDevice("Ann");
    device.client.Connect("quiz", "1");
    EXPECT_FALSE(device.client.IsConnected());
    EXPECT_TRUE(device.seen.empty());
    Frame();
    EXPECT_TRUE(device.client.IsConnected());
    EXPECT_FALSE(device.client.InLobby());
    EXPECT_FALSE(device.client.InRoom());
    EXPECT_EQ(device.Take(), Lines{"connected"});
    EXPECT_EQ(device.client.UserId(), "user1");
    EXPECT_EQ(device.client.LocalPlayer(), (net::Player{0, "user1", "Ann"}));
}

// A plain TEST with its own core, because the fixture's constructor switches its core to
// deterministic ids.
TEST(RoomUserIds, AreUniqueAndHoldNoUnderscore) {
    net::RoomCore core;  // random ids, as in the game
    // A deque keeps its elements in place as it grows, so the clients are never moved. Declared
    // after the core, they are also destroyed before it.
    std::deque<net::EmbeddedRoomClient> clients;
    std::set<std::string> ids;
    for (int i = 0; i < 20; ++i) {
        auto& client = clients.emplace_back(core);
        client.Connect("quiz", "1");
        client.Poll();
        // Checked first, since an empty id would pass the underscore check below.
        ASSERT_FALSE(client.UserId().empty());
        EXPECT_EQ(client.UserId().find('_'), std::string::npos) << client.UserId();
        ids.insert(client.UserId());
    }
    EXPECT_EQ(ids.size(), 20u);
}

TEST_F(RoomConnection, ConnectWhileConnectedRaisesConnectedAgainForCurrentListeners) {
    Device& device = Connected("Ann");
    device.Take();
    int freshListenerCalls = 0;
    // Added once the first connection is up, so it can be reached only by the event that the
    // second Connect() raises.
    device.client.events.connectedToMaster.Add([&] { ++freshListenerCalls; });
    device.client.Connect("quiz", "1");
    EXPECT_EQ(freshListenerCalls, 0);
    Frame();
    EXPECT_EQ(freshListenerCalls, 1);
    EXPECT_EQ(device.Take(), Lines{"connected"});
    EXPECT_EQ(device.client.UserId(), "user1");  // the same connection
}

TEST_F(RoomConnection, DisconnectByTheClientClearsTheFlagsAndOthersSeeThePlayerLeave) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    // Drops the line about Bea entering, so that her leaving is all Ann has left to show.
    ann.Take();
    bea.client.Disconnect();
    // The flags and the player list are cleared inside Disconnect() itself, whereas the event
    // waits for the next frame.
    EXPECT_FALSE(bea.client.IsConnected());
    EXPECT_FALSE(bea.client.InRoom());
    EXPECT_TRUE(bea.client.Players().empty());
    Frame();
    EXPECT_EQ(bea.Take(), Lines{"disconnected disconnected by the client"});
    EXPECT_EQ(ann.Take(), Lines{"left 2"});

    // Leaving, joining or calling while disconnected is a safe no-op; nothing reconnects by itself.
    bea.client.LeaveRoom();
    bea.client.LeaveLobby();
    bea.client.Disconnect();
    // While disconnected these report the refusal by returning false and raise no failure event,
    // which is why `seen` stays empty after the frame.
    EXPECT_FALSE(bea.client.JoinLobby());
    EXPECT_FALSE(bea.client.JoinOrCreateRoom("Quiz_1"));
    Frame();
    EXPECT_TRUE(bea.seen.empty());
    EXPECT_FALSE(bea.client.IsConnected());
}

TEST_F(RoomConnection, ServiceDisconnectCarriesItsCause) {
    for (net::DisconnectCause cause : {net::DisconnectCause::ServerTimeout, net::DisconnectCause::ClientTimeout,
                                       net::DisconnectCause::ClosedByServer, net::DisconnectCause::FailedToConnect}) {
        SCOPED_TRACE(std::string(net::ToString(cause)));
        // Each cause gets a new device and a room of its own, so no round depends on what the one
        // before left behind.
        Device& device = InRoom("Ann", "Room_" + std::string(net::ToString(cause)));
        ASSERT_TRUE(core.DisconnectUser(device.client.UserId(), cause));
        Frame();
        EXPECT_EQ(device.Take(), Lines{"disconnected " + std::string(net::ToString(cause))});
        EXPECT_FALSE(device.client.IsConnected());
        EXPECT_FALSE(device.client.InLobby());
        EXPECT_FALSE(device.client.InRoom());
    }
    // An id that belongs to no connected user is answered with false.
    EXPECT_FALSE(core.DisconnectUser("nobody", net::DisconnectCause::ClosedByServer));
}

TEST_F(RoomConnection, WhatArrivedBeforeADisconnectIsNotHandledAfterIt) {
    Device& ann = InRoom("Ann");
    Device& bea = Connected("Bea");
    Device& cid = Connected("Cid");
    // Disconnects from inside an event handler, while Ann's client is still working through its
    // arrivals in Poll().
    ann.client.events.playerEntered.Add([&](const net::Player&) { ann.client.Disconnect(); });
    // Both joins happen before the next frame, so "entered 2" and "entered 3" wait for Ann
    // together. The first one disconnects her, and the second must then not be reported.
    bea.client.JoinOrCreateRoom("Quiz_1");
    cid.client.JoinOrCreateRoom("Quiz_1");  // Ann now has two arrivals waiting
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"entered 2 Bea"});
    EXPECT_TRUE(ann.client.Players().empty());
    // The disconnect event itself comes one frame later, not within the poll that caused it.
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"disconnected disconnected by the client"});
}

// Clients of another application or another game version never see each other's lobbies or rooms.
TEST_F(RoomConnection, ApplicationAndVersionPartitionEverything) {
    struct Case {
        const char* label;
        const char* appId;
        const char* gameVersion;
    };
    // Ann stays in this room of application "quiz", version "1", throughout, so the name Quiz_1
    // does exist on the core while the others look for it.
    InRoom("Ann", "Quiz_1");
    // Each row differs from Ann in one of the two values, which shows that either alone is enough
    // to separate clients.
    for (const Case& c : {Case{"other version", "quiz", "2"}, Case{"other application", "wheel", "1"}}) {
        SCOPED_TRACE(c.label);
        Device& other = AddDevice("Oz");
        other.client.Connect(c.appId, c.gameVersion);
        Frame();
        other.client.JoinLobby();
        Frame();
        EXPECT_TRUE(other.client.RoomList().empty());
        other.client.JoinRoom("Quiz_1");
        Frame();
        EXPECT_EQ(other.Take(), (Lines{"connected", "joinedLobby", "roomList", "joinFailed room not found"}));
    }
}

}  // namespace
