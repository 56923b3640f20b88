// Who may hold a nick name: one device at a time across the whole service. A twin of another device is refused in
// any room and any universe; the device itself, connecting again with its device key, takes its nick name over.
#include "platform/net/room/DeviceKey.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;

// Checks who may use a nick name, which the service decides when a device enters a room and not
// when it connects. ConnectedAs presents a chosen device key, and JoinRefusal then asks for a room
// and returns the reason given. Equal keys stand for one device and fresh keys for different ones,
// so the tests choose keys to play either a twin or the same device coming back. The last tests
// turn to what a hello must carry and to how long a universe lives.
class NickOwner : public nettest::RoomFixture {
protected:
    // Connected with `deviceKey` presented.
    Device& ConnectedAs(const std::string& nickName, const std::string& deviceKey, const std::string& version = "1") {
        Device& device = AddDevice(nickName);
        // The key has to be set before Connect, because it goes out with the hello.
        device.client.SetDeviceKey(deviceKey);
        device.client.Connect("quiz", version);
        Frame();
        device.Take();
        return device;
    }
    // The reason of the device's next refused join, after a frame.
    std::string JoinRefusal(Device& device, const std::string& room) {
        // Stays empty when the join is not refused, so callers compare with "" to expect success.
        std::string reason;
        device.client.events.joinRoomFailed.Add([&](net::FailureCode, const std::string& m) { reason = m; });
        device.client.JoinOrCreateRoom(room);
        Frame();
        return reason;
    }
};

TEST_F(NickOwner, ATwinOfAnotherDeviceIsRefusedInAnyRoomUntilTheNickIsFree) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    ann.Take();
    const struct {
        const char* label;
        const char* version;
        const char* room;
    } cases[] = {
        {"the same room", "1", "Quiz_1"},
        {"another room", "1", "Quiz_2"},
        {"another game version", "2", "Quiz_1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh key makes every twin a different device from Bea, and from the twins before it.
        // It connects without trouble, as only the room request is refused.
        Device& twin = ConnectedAs("Bea", net::NewDeviceKey(), c.version);
        EXPECT_EQ(JoinRefusal(twin, c.room), "the nick name 'Bea' is held by another device");
        EXPECT_EQ(twin.Take(), Lines{"joinFailed other"});
        EXPECT_FALSE(twin.client.InRoom());
    }
    EXPECT_EQ(ann.Take(), Lines{}) << "the room saw no twin";
    EXPECT_EQ(bea.client.Players().size(), 2u);
    bea.client.LeaveRoom();
    Frame();
    Device& later = ConnectedAs("Bea", net::NewDeviceKey());
    EXPECT_EQ(JoinRefusal(later, "Quiz_1"), "") << "a nick name nobody holds is free";
    // "joined" without "created": Ann kept the room alive while Bea's place was empty.
    EXPECT_EQ(later.Take(), Lines{"joined"});
}

TEST_F(NickOwner, TheSameDeviceConnectingAgainTakesItsNickOverAndTheOldLinkGoes) {
    const std::string key = net::NewDeviceKey();
    Device& ann = InRoom("Ann");
    Device& bea = ConnectedAs("Bea", key);
    bea.client.JoinRoom("Quiz_1");
    Frame();
    ann.Take();
    bea.Take();
    Device& again = ConnectedAs("Bea", key);  // the device's new link; the old one looks alive to the service
    EXPECT_EQ(JoinRefusal(again, "Quiz_1"), "");
    EXPECT_EQ(again.Take(), Lines{"joined"});
    // Nobody closed the old link on the device's side; the service drops it when the new link
    // enters with the same key and nick name.
    EXPECT_EQ(bea.Take(), Lines{"disconnected closed by server"});
    // The old player leaves before the new one enters, so the room never shows two Beas. The new
    // link gets number 3, since 2 is not given out again.
    EXPECT_EQ(ann.Take(), (Lines{"left 2", "entered 3 Bea"}));
    EXPECT_EQ(ann.client.Players().size(), 2u);
    EXPECT_TRUE(log.Contains("an older connection of the same device, which is dropped"));
    EXPECT_FALSE(log.Contains(key)) << "the device key is never logged";
}

// A takeover needs both the key and the nick name to match. Here only the key matches, so both
// links stay, and Ann, who asked first, creates the room.
TEST_F(NickOwner, OneDeviceMayHoldSeveralNickNames) {
    const std::string key = net::NewDeviceKey();
    Device& ann = ConnectedAs("Ann", key);
    Device& bea = ConnectedAs("Bea", key);
    ann.client.JoinOrCreateRoom("Quiz_1");
    bea.client.JoinOrCreateRoom("Quiz_1");
    Frame();
    EXPECT_EQ(ann.Take(), (Lines{"created", "joined", "entered 2 Bea"}));
    EXPECT_EQ(bea.Take(), Lines{"joined"});
}

TEST_F(NickOwner, AHelloWithIdsTooLongOrNoDeviceKeyIsRefused) {
    // The bound itself is still allowed: 64 bytes connect, while one more is refused.
    const std::string at = std::string(net::RoomCore::kMaxIdBytes, 'v');
    const std::string over = at + "v";
    // The rows sit just outside the range at 15 and 65 characters. The key with a space has 17, a
    // valid length, so only the space can be what refuses it.
    const char* const kBadKey = "the device key is not 16 to 64 letters, digits, '-' or '_'";
    const struct {
        const char* label;
        std::string appId, version, deviceKey;
        const char* refusal;  // null: connected
    } cases[] = {
        {"ids at their bound", at, at, net::NewDeviceKey(), nullptr},
        {"an application id too long", over, "1", net::NewDeviceKey(), "the application id is longer than 64 bytes"},
        {"a game version too long", "quiz", over, net::NewDeviceKey(), "the game version is longer than 64 bytes"},
        {"no device key", "quiz", "1", "", kBadKey},
        {"a device key too short", "quiz", "1", std::string(15, 'k'), kBadKey},
        {"a device key too long", "quiz", "1", std::string(65, 'k'), kBadKey},
        {"a device key with a space", "quiz", "1", "0123456789 abcdef", kBadKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Device& device = AddDevice("Ann");
        device.client.SetDeviceKey(c.deviceKey);
        // The log is not cleared between rows and several rows share one text, so the lines are
        // counted from here on. The row without a refusal has no text to count.
        const int logged = c.refusal ? log.Count(c.refusal) : 0;
        device.client.Connect(c.appId, c.version);
        Frame();
        EXPECT_EQ(device.Take(), Lines{c.refusal ? "disconnected failed to connect" : "connected"});
        EXPECT_EQ(device.client.IsConnected(), c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(log.Count(c.refusal) - logged, 2) << "logged by the service and by the client";
        }
        device.client.Disconnect();
        Frame();
    }
    // A refused hello must not leave a universe behind, and the one that connected took its
    // universe along when it disconnected.
    EXPECT_EQ(core.UniverseCount(), 0u);
}

// Each passer brings its own game version and so its own universe. The count must stay at 2, Ann's
// and the passer's; if universes lingered it would already be 3 on the second pass and the ASSERT
// would stop there.
TEST_F(NickOwner, AUniverseGoesWithItsLastConnection) {
    Device& ann = InRoom("Ann");
    for (int i = 0; i < 300; ++i) {
        Device& passer = Connected("P" + std::to_string(i), "v" + std::to_string(i));
        // Gives the universe a room as well, so the test covers one that goes while a player is
        // still inside.
        passer.client.JoinOrCreateRoom("Quiz_1");
        Frame();
        ASSERT_EQ(core.UniverseCount(), 2u);
        passer.client.Disconnect();
        Frame();
    }
    EXPECT_EQ(core.UniverseCount(), 1u) << "only Ann's";
    ann.client.Disconnect();
    Frame();
    EXPECT_EQ(core.UniverseCount(), 0u);
    Device& back = InRoom("Ann");
    EXPECT_EQ(back.client.Players().size(), 1u) << "a universe made again starts empty";
}

}  // namespace
