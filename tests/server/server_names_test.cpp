// What raw clients may name on quiz-server: a nick name another device holds is refused in every room, the same
// device connecting again takes its own over, ids over their bound are refused at Hello, and a lobby of 800 rooms
// still gets its whole list.
#include <algorithm>
#include <set>

#include "tests/server/RawWebSocket.h"
#include "tests/server/RemoteRoomFixture.h"

namespace {

using servertest::Lines;
using servertest::RawWebSocket;

std::string Hello(const std::string& deviceKey, const std::string& appId = "quiz", const std::string& version = "1") {
    return R"({"type":"hello","appId":")" + appId + R"(","gameVersion":")" + version + R"(","deviceKey":")" +
           deviceKey + R"("})";
}

std::string JoinAs(const std::string& nickName, const std::string& room) {
    return R"({"type":"joinOrCreateRoom","name":")" + room +
           R"(","options":{"visible":true,"maxPlayers":0,"customProperties":{},"lobbyListedKeys":[]},"nickName":")" +
           nickName + R"("})";
}

class ServerNames : public servertest::RemoteRoomFixture {
protected:
    // The 800-room lobby holds a connection per room, all from loopback.
    ServerNames() : RemoteRoomFixture({"--max-connections-per-address", "900"}) {}

    // Steps until the raw client got a text that starts with `start`; that text ("" when none came).
    std::string Awaited(RawWebSocket& raw, const std::string& start) {
        std::string found;
        StepUntil([&] {
            const auto& texts = raw.Received();
            const auto it = std::find_if(texts.begin(), texts.end(), [&](auto& t) { return t.starts_with(start); });
            if (it != texts.end()) found = *it;
            return it != texts.end() || raw.Closed();
        });
        return found;
    }
};

const std::string kRefused = R"({"type":"roomRequestFailed")";
const std::string kTwinRefusal = R"({"type":"roomRequestFailed","creating":false,"code":"other",)"
                                 R"("message":"the nick name 'Bea_2' is held by another device"})";

TEST_F(ServerNames, ATwinOfAPlayersNickNameIsRefusedInEveryRoomAndSendsNothingInHerName) {
    servertest::RemoteDevice& ann = InRoom("Ann_1");
    servertest::RemoteDevice& bea = InRoom("Bea_2");
    ann.Take();
    for (const char* room : {"Quiz_1", "Quiz_2"}) {
        SCOPED_TRACE(room);
        RawWebSocket& twin = Raw();
        twin.Send(Hello("twin-device-key-" + std::string(room)));
        twin.Send(JoinAs("Bea_2", room));
        twin.Send(R"({"type":"sendRpc","viewId":1,"method":"SaveProgress","args":["Bea_2","987654"],)"
                  R"("target":"others"})");
        EXPECT_EQ(Awaited(twin, kRefused), kTwinRefusal);
    }
    EXPECT_TRUE(StepUntil([&] { return server.LogCount("call 'SaveProgress'") == 2; })) << server.Log();
    Fence(ann);
    EXPECT_EQ(ann.Take(), Lines{});
    EXPECT_EQ(bea.Take(), Lines{});
    EXPECT_EQ(ann.client.Players().size(), 2u);
}

TEST_F(ServerNames, ADeviceConnectingAgainKeepsItsNickNameAndItsOldLinkIsDropped) {
    servertest::RemoteDevice& ann = InRoom("Ann_1");
    const std::string key = "bea-device-key-0001";
    RawWebSocket& old = Raw();
    old.Send(Hello(key));
    old.Send(JoinAs("Bea_2", "Quiz_1"));
    EXPECT_EQ(TakeWhenSeen(ann, 1), Lines{"entered 2 Bea_2"});
    // The device's network went and it connects again; to the server its old link still looks alive.
    RawWebSocket& again = Raw();
    again.Send(Hello(key));
    again.Send(JoinAs("Bea_2", "Quiz_1"));
    EXPECT_NE(Awaited(again, R"({"type":"roomEntered","name":"Quiz_1")"), "");
    EXPECT_EQ(TakeWhenSeen(ann, 2), (Lines{"left 2", "entered 3 Bea_2"}));
    EXPECT_EQ(Awaited(old, R"({"type":"disconnected")"), R"({"type":"disconnected","cause":"closedByServer"})");
    RawWebSocket& other = Raw();
    other.Send(Hello("another-device-key"));
    other.Send(JoinAs("Bea_2", "Quiz_1"));
    EXPECT_EQ(Awaited(other, kRefused), kTwinRefusal) << "the nick name stays with its device";
    EXPECT_EQ(server.Log().find(key), std::string::npos) << "the device key is never logged";
}

TEST_F(ServerNames, IdsOverTheirBoundAndHellosWithoutADeviceKeyAreRefused) {
    const std::string key = "raw-device-key-0001";
    const std::string keylessHello = R"({"type":"hello","appId":"quiz","gameVersion":"1"})";
    const std::string keylessRefused = R"({"type":"helloRefused","reason":"the device key is missing"})";
    const struct {
        const char* label;
        std::string hello;
        std::string answer;
    } cases[] = {
        {"an application id of 60 KB", Hello(key, std::string(60000, 'a')),
         R"({"type":"helloRefused","reason":"the application id is longer than 64 bytes"})"},
        {"a game version of 65 bytes", Hello(key, "quiz", std::string(65, '1')),
         R"({"type":"helloRefused","reason":"the game version is longer than 64 bytes"})"},
        {"a device key of 8 characters", Hello("abcdefgh"),
         R"({"type":"helloRefused","reason":"the device key is not 16 to 64 letters, digits, '-' or '_'"})"},
        {"no device key at all", keylessHello, keylessRefused},
        {"ids at their bound", Hello(key, std::string(64, 'a'), std::string(64, '1')), R"({"type":"welcome",)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RawWebSocket& raw = Raw();
        raw.Send(c.hello);
        ASSERT_TRUE(StepUntil([&] { return !raw.Received().empty(); }));
        EXPECT_TRUE(raw.Received()[0].starts_with(c.answer)) << raw.Received()[0];
    }
    // A refused connection stays outside the service.
    RawWebSocket& keyless = Raw();
    keyless.Send(keylessHello);
    keyless.Send(R"({"type":"joinLobby"})");
    EXPECT_TRUE(StepUntil([&] { return server.LogCount("before Hello") == 1 && !keyless.Received().empty(); }))
        << server.Log();
    EXPECT_EQ(keyless.Received(), Lines{keylessRefused});
}

// 800 rooms make a list of about 90 KB, over the 64 KiB a message may carry: it comes in parts.
TEST_F(ServerNames, ALobbyOf800RoomsGetsTheWholeList) {
    constexpr int kRooms = 800;
    std::set<std::string> names;
    for (int i = 0; i < kRooms; ++i) {
        RawWebSocket& raw = raws.emplace_back(server.Port());
        loop.onInput.Add([&raw] { raw.Poll(); });
        raw.Send(Hello("room-holder-key-" + std::to_string(i)));
        names.insert("Quiz_Spring_" + std::to_string(i));
        raw.Send(JoinAs("P" + std::to_string(i), "Quiz_Spring_" + std::to_string(i)));
    }
    servertest::RemoteDevice& watcher = Connected("Wes");
    watcher.client.JoinLobby();
    EXPECT_TRUE(StepUntil([&] { return watcher.client.RoomList().size() == kRooms; }))
        << watcher.client.RoomList().size() << " rooms listed";
    std::set<std::string> listed;
    for (const net::RoomListing& room : watcher.client.RoomList()) listed.insert(room.name);
    EXPECT_EQ(listed, names);
    EXPECT_EQ(server.LogCount("was not sent"), 0);
}

}  // namespace
