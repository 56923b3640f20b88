// The default lobby and its room list: complete snapshots on joining and after every change to a listed room.
#include <functional>

#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/RoomListMessages.h"
#include "platform/net/room/RoomMessageCodec.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;
using Listing = net::RoomListing;

class RoomLobby : public nettest::RoomFixture {
protected:
    // Leaves the lines of connecting and joining in `seen`, unlike InRoom(), so a test that wants
    // a clean start calls Take() itself.
    Device& InLobby(const std::string& nickName) {
        Device& device = Connected(nickName);
        device.client.JoinLobby();
        Frame();
        return device;
    }
};

net::RoomOptions CampaignRoom(int capacity, int campaign) {
    net::RoomOptions options;
    options.SetMaxPlayers(capacity);
    options.customProperties = {{"campaign", campaign}};
    options.lobbyListedKeys = {"campaign"};
    return options;
}

TEST_F(RoomLobby, JoiningBringsJoinedLobbyThenTheCompleteList) {
    Device& ann = Connected("Ann");
    net::RoomOptions options = CampaignRoom(4, 7);
    // Not among the lobby-listed keys, so it must be absent from the listing the watcher gets.
    options.customProperties["secret"] = 3;
    ann.client.JoinOrCreateRoom("Quiz_1", options);
    InRoom("Bea", "Quiz_1");
    Device& watcher = InLobby("Wes");
    EXPECT_TRUE(watcher.client.InLobby());
    // The number after the slash is the player count and not the capacity: two players in a room
    // for four read as "Quiz_1/2".
    EXPECT_EQ(watcher.Take(), (Lines{"connected", "joinedLobby", "roomList Quiz_1/2"}));
    EXPECT_EQ(watcher.client.RoomList(), (std::vector<Listing>{{"Quiz_1", true, true, 2, 4, {{"campaign", 7}}}}));
}

// The steps run in order on one shared state, so each expected list builds on the steps above it;
// inserting or moving a step changes what the later ones must expect.
TEST_F(RoomLobby, EveryChangeToAListedRoomSendsTheWholeListAgain) {
    Device& watcher = InLobby("Wes");
    watcher.Take();
    Device& ann = Connected("Ann");
    Device& bea = Connected("Bea");
    Device& cid = Connected("Cid");
    net::RoomOptions hidden;
    hidden.visible = false;
    struct Step {
        const char* change;
        std::function<void()> act;
        // False means that the watcher must hear nothing at all in that frame; `list` is compared
        // either way and then repeats what the watcher already held.
        bool sendsList;
        std::vector<Listing> list;
    };
    const Listing full{"Quiz_1", true, true, 2, 2, {{"campaign", 9}}};
    const std::vector<Step> steps = {
        {"created", [&] { ann.client.JoinOrCreateRoom("Quiz_1", CampaignRoom(2, 7)); }, true,
         {{"Quiz_1", true, true, 1, 2, {{"campaign", 7}}}}},
        {"player count, now full", [&] { bea.client.JoinRoom("Quiz_1"); }, true,
         {{"Quiz_1", true, true, 2, 2, {{"campaign", 7}}}}},
        {"a remote call in the room", [&] { ann.client.SendRpc(1, "Progress", net::RpcTarget::Others, {}); }, false,
         {{"Quiz_1", true, true, 2, 2, {{"campaign", 7}}}}},
        {"unlisted property", [&] { ann.client.SetCustomProperties({{"secret", 1}}); }, false,
         {{"Quiz_1", true, true, 2, 2, {{"campaign", 7}}}}},
        {"listed property", [&] { ann.client.SetCustomProperties({{"campaign", 9}}); }, true, {full}},
        {"lobby-listed keys", [&] { ann.client.SetPropertiesListedInLobby({"campaign", "secret"}); }, true,
         {{"Quiz_1", true, true, 2, 2, {{"campaign", 9}, {"secret", 1}}}}},
        {"closed while nobody is in the lobby, then the watcher is back",
         [&] {
             // All three calls fall within one frame: the room closes while the watcher is out of
             // the lobby, so no update goes to it, and the one list it receives is the snapshot
             // for rejoining, already showing the closed room.
             watcher.client.LeaveLobby();
             ann.client.SetRoomOpen(false);
             watcher.client.JoinLobby();
         },
         true, {{"Quiz_1", false, true, 2, 2, {{"campaign", 9}, {"secret", 1}}}}},
        {"hidden room created", [&] { cid.client.CreateRoom("Secret", hidden); }, false,
         {{"Quiz_1", false, true, 2, 2, {{"campaign", 9}, {"secret", 1}}}}},
        {"a player leaves", [&] { bea.client.LeaveRoom(); }, true,
         {{"Quiz_1", false, true, 1, 2, {{"campaign", 9}, {"secret", 1}}}}},
        {"last player leaves: removed", [&] { ann.client.LeaveRoom(); }, true, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.act();
        Frame();
        // Rebuilds the recorder's line from the expected listing, for example "roomList Quiz_1/2".
        // With no rooms the bare word remains, as after the last player has left.
        std::string listLine = "roomList";
        for (const Listing& room : step.list) listLine += " " + room.name + "/" + std::to_string(room.playerCount);
        Lines lines = watcher.Take();
        std::erase(lines, "joinedLobby");  // the watcher coming back
        EXPECT_EQ(lines, step.sendsList ? Lines{listLine} : Lines{});
        EXPECT_EQ(watcher.client.RoomList(), step.list);
    }
}

// `visible` governs the list alone: the name still works for joining, and Ann and the watcher end
// up as two players in one room.
TEST_F(RoomLobby, HiddenRoomIsNotListedButCanBeJoinedByName) {
    Device& ann = Connected("Ann");
    net::RoomOptions hidden;
    hidden.visible = false;
    ann.client.CreateRoom("Secret", hidden);
    Device& watcher = InLobby("Wes");
    EXPECT_TRUE(watcher.client.RoomList().empty());
    watcher.client.JoinRoom("Secret");
    Frame();
    EXPECT_TRUE(watcher.client.InRoom());
    EXPECT_EQ(watcher.client.Players().size(), 2u);
}

TEST_F(RoomLobby, AClientInARoomIsNotInTheLobbyAndIsConnectedAgainAfterLeaving) {
    Device& ann = InLobby("Ann");
    ann.Take();
    ann.client.JoinOrCreateRoom("Quiz_1");
    Frame();
    EXPECT_FALSE(ann.client.InLobby());
    // From inside a room, joining the lobby is refused by the return value, without an event.
    EXPECT_FALSE(ann.client.JoinLobby());
    InRoom("Bea", "Quiz_2");  // a listed change Ann must not hear of while in a room
    EXPECT_EQ(ann.Take(), (Lines{"created", "joined"}));

    ann.client.LeaveRoom();
    EXPECT_TRUE(ann.client.InRoom());  // until the leave is acknowledged
    Frame();
    EXPECT_FALSE(ann.client.InRoom());
    EXPECT_FALSE(ann.client.InLobby());
    EXPECT_TRUE(ann.client.Players().empty());
    // Leaving a room leads back to the connected state and not to the lobby, even for a client
    // that came from there. "connected" is raised again after "leftRoom", and the lobby has to be
    // joined anew.
    EXPECT_EQ(ann.Take(), (Lines{"leftRoom", "connected"}));
    ASSERT_TRUE(ann.client.JoinLobby());
    Frame();
    // The snapshot includes Quiz_2, which was created while Ann was in her room and of which she
    // had heard nothing.
    EXPECT_EQ(ann.Take(), (Lines{"joinedLobby", "roomList Quiz_2/1"}));
}

// 800 rooms make a list longer than one message: it comes in parts, each within the limit, and a lobby member
// holds the whole list, in creation order, once the closing update came; a change sends the whole list again.
TEST_F(RoomLobby, AListLongerThanAMessageComesInPartsAndIsWholeOnArrival) {
    constexpr int kRooms = 800;
    std::vector<Listing> expected;
    for (int i = 0; i < kRooms; ++i) {
        const std::string name = "Quiz_Spring_" + std::to_string(i);
        // Every room gets its own player, who stays in it, since a room is removed when its last
        // player leaves. P0 in Quiz_Spring_0 is therefore devices[0], which the end of the test
        // relies on.
        InRoom("P" + std::to_string(i), name);
        expected.push_back({name, true, true, 1, 0, {}});
    }
    std::vector<std::string> texts;  // what a network client of the core would read
    // Connects to the core directly instead of through an embedded client, to keep the text of
    // each single message; a client would show just the assembled list.
    const net::ConnectionId raw = core.Open([&](const net::OutgoingRoomMessage& m) { texts.push_back(*m.Text()); });
    core.Receive(raw, net::msg::Hello{"quiz", "1", net::NewDeviceKey()});
    core.Receive(raw, net::msg::JoinLobby{});
    core.Close(raw);  // before any check may end the test: it writes to `texts`
    ASSERT_GT(texts.size(), 3u) << "welcome, lobby joined, the parts and the update";
    // Index 2 because the welcome and the lobby-joined message come first. With more than three
    // texts there is at least one part before the closing update.
    EXPECT_TRUE(texts[2].starts_with(R"({"type":"roomListPart",)")) << texts[2].substr(0, 40);
    EXPECT_TRUE(texts.back().starts_with(R"({"type":"roomListUpdate",)")) << texts.back().substr(0, 40);
    for (const std::string& text : texts) EXPECT_LE(text.size(), net::kMaxRoomMessageBytes);

    Device& watcher = InLobby("Wes");
    EXPECT_EQ(watcher.client.RoomList(), expected);
    watcher.Take();
    // The only player of the first room leaves, so that room disappears and the remaining 799 are
    // sent again in parts.
    devices[0].client.LeaveRoom();
    Frame();
    expected.erase(expected.begin());
    const Lines seen = watcher.Take();
    // The parts raise no event of their own; a single "roomList" line appears once the closing
    // update has arrived.
    ASSERT_EQ(seen.size(), 1u) << "one update for the whole list";
    EXPECT_TRUE(seen[0].starts_with("roomList Quiz_Spring_1/1 Quiz_Spring_2/1"));
    EXPECT_EQ(watcher.client.RoomList(), expected);
}

TEST(RoomListMessages, PartsStayWithinTheLimitAndAnEntryThatFitsNoMessageIsLeftOut) {
    engine::LogCapture log;
    // Each of these names is 501 bytes long. One entry fits into a message of 1024 bytes, but two
    // do not, as the names alone take 1002 and the field names come on top. That forces `a` and
    // `b` into separate messages.
    const Listing a{"A" + std::string(500, 'a'), true, true, 1, 0, {}};
    const Listing b{"B" + std::string(500, 'b'), true, true, 1, 0, {}};
    // Forty listed properties with keys of at least 39 bytes make over 1560 bytes, more than any
    // message of this limit can hold.
    Listing huge{"Huge", true, true, 1, 0, {}};
    for (int i = 0; i < 40; ++i) huge.listedProperties["property" + std::string(30, 'p') + std::to_string(i)] = i;
    constexpr size_t kLimit = 1024;
    // `huge` stands between the other two to show that skipping it loses neither neighbour. The
    // last message is always the update, here carrying `b`, and what comes before it goes out as a
    // part.
    const std::vector<net::OutgoingRoomMessage> messages = net::RoomListMessages({a, huge, b}, kLimit);
    ASSERT_EQ(messages.size(), 2u);
    const auto* part = std::get_if<net::msg::RoomListPart>(messages[0].Message());
    const auto* update = std::get_if<net::msg::RoomListUpdate>(messages[1].Message());
    // get_if gives null when the message is of the other kind, so this has to stop the test before
    // the pointers are used.
    ASSERT_TRUE(part && update);
    EXPECT_EQ(part->rooms, std::vector<Listing>{a});
    EXPECT_EQ(update->rooms, std::vector<Listing>{b});
    for (const auto& m : messages) EXPECT_LE(m.Text()->size(), kLimit);
    EXPECT_TRUE(log.Contains("room 'Huge' is left out of the room list"));
    const std::vector<net::OutgoingRoomMessage> none = net::RoomListMessages({}, kLimit);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(*none[0].Text(), R"({"type":"roomListUpdate","rooms":[]})") << "an empty list is one update";
}

// A master can make its room hold only so many properties and listed keys, each key bounded: what goes beyond is
// refused whole and the listing stays as it was.
TEST_F(RoomLobby, PropertiesAndListedKeysAreBoundedAndWhatGoesBeyondIsRefused) {
    // Makes `count` distinct keys by numbering a prefix: properties(33) gives p0 to p32.
    const auto properties = [](int count, const std::string& prefix = "p") {
        net::RoomProperties out;
        for (int i = 0; i < count; ++i) out[prefix + std::to_string(i)] = i;
        return out;
    };
    Device& watcher = InLobby("Wes");
    Device& ann = Connected("Ann");
    net::RoomOptions crowded;
    crowded.customProperties = properties(33);
    std::string refusal;
    // A refused JoinOrCreateRoom() reports through the create event when the room would have been
    // new.
    ann.client.events.createRoomFailed.Add([&](net::FailureCode, const std::string& m) { refusal = m; });
    ann.client.JoinOrCreateRoom("Quiz_1", crowded);
    Frame();
    EXPECT_EQ(refusal, "a room holds at most 32 properties and lobby-listed keys");
    net::RoomOptions options = CampaignRoom(4, 7);
    // 31 numbered properties and "campaign" make 32, exactly the allowed number. The room is
    // accepted full, so the first new key after it is the 33rd.
    options.customProperties = properties(31);
    options.customProperties["campaign"] = 7;
    ann.client.JoinOrCreateRoom("Quiz_1", options);
    Frame();
    ASSERT_TRUE(ann.client.InRoom());
    watcher.Take();
    const Listing listed{"Quiz_1", true, true, 1, 4, {{"campaign", 7}}};
    // The refusals are read from the log, where "user2" is Ann: the watcher connected first and
    // took "user1". The 65-byte key would also be a 33rd property, yet the logged reason is its
    // length, so the key length is judged before the count.
    const struct {
        const char* label;
        std::function<void()> act;
        const char* logged;
    } cases[] = {
        {"a 33rd property", [&] { ann.client.SetCustomProperties({{"one more", 1}}); },
         "setting room properties from user2 refused: a room holds at most 32"},
        {"a key of 65 bytes", [&] { ann.client.SetCustomProperties({{std::string(65, 'k'), 1}}); },
         "setting room properties from user2 refused: a property key is longer than 64 bytes"},
        {"33 listed keys",
         [&] {
             std::vector<std::string> keys;
             for (const auto& [key, value] : properties(33, "k")) keys.push_back(key);
             ann.client.SetPropertiesListedInLobby(keys);
         },
         "setting the lobby-listed keys from user2 refused: a room holds at most 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        c.act();
        Frame();
        EXPECT_EQ(log.Count(c.logged), 1);
        // A refused change leaves the listing untouched, so no list is sent; a line here would
        // mean that part of the change had been applied.
        EXPECT_EQ(watcher.Take(), Lines{});
        EXPECT_EQ(watcher.client.RoomList(), std::vector<Listing>{listed});
    }
    // The room still holds 32 properties, so this also shows that a full room accepts new values
    // for the keys it has.
    ann.client.SetCustomProperties({{"campaign", 8}});  // a value changed is no property more
    Frame();
    EXPECT_EQ(watcher.client.RoomList(), (std::vector<Listing>{{"Quiz_1", true, true, 1, 4, {{"campaign", 8}}}}));
}

}  // namespace
