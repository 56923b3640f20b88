// The default lobby and its room list: complete snapshots on joining and after every change to a listed room.
#include <functional>

#include "tests/platform/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;
using Listing = net::RoomListing;

class RoomLobby : public nettest::RoomFixture {
protected:
    // Unlike InRoom, this leaves the recorded lines in place, so a test that is not interested in
    // "connected", "joinedLobby" and the first list must call Take() itself.
    Device& InLobby(const std::string& nickName) {
        Device& device = Connected(nickName);
        device.client.JoinLobby();
        Frame();
        return device;
    }
};

// The campaign is both a custom property and a lobby-listed key, so changing it later counts as a
// change to the listing.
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
    // Not among the lobby-listed keys, so the listing expected below must not contain it.
    options.customProperties["secret"] = 3;
    ann.client.JoinOrCreateRoom("Quiz_1", options);
    InRoom("Bea", "Quiz_1");
    Device& watcher = InLobby("Wes");
    EXPECT_TRUE(watcher.client.InLobby());
    // A room is recorded as its name and player count, so "Quiz_1/2" means Ann and Bea are inside.
    EXPECT_EQ(watcher.Take(), (Lines{"connected", "joinedLobby", "roomList Quiz_1/2"}));
    EXPECT_EQ(watcher.client.RoomList(), (std::vector<Listing>{{"Quiz_1", true, true, 2, 4, {{"campaign", 7}}}}));
}

// The steps form one continuous story: each starts from the room state left by the one before, so
// they cannot be reordered or removed on their own.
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
        // When false, no list may arrive, yet the watcher's current list is still compared with
        // `list`, which then repeats the previous state.
        bool sendsList;
        std::vector<Listing> list;
    };
    const Listing full{"Quiz_1", true, true, 2, 2, {{"campaign", 9}}};
    // "secret" is set while unlisted and sends nothing; once it becomes a lobby-listed key, the
    // next list carries it with the value 1 it already had. The hidden room sends nothing either,
    // and Quiz_1 disappears with its last player, which leaves an empty list.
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
             // All three calls happen before the next frame. The watcher is out of the lobby when
             // the room closes, so it learns of the closing from the snapshot that comes with
             // joining again.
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
        // For one room with two players this gives "roomList Quiz_1/2", and for an empty list just
        // "roomList". The line shows only names and counts, so the full listings are compared
        // separately below.
        std::string listLine = "roomList";
        for (const Listing& room : step.list) listLine += " " + room.name + "/" + std::to_string(room.playerCount);
        Lines lines = watcher.Take();
        std::erase(lines, "joinedLobby");  // the watcher coming back
        // Exactly one list per change, or no line at all: an additional or duplicate list fails
        // here too.
        EXPECT_EQ(lines, step.sendsList ? Lines{listLine} : Lines{});
        EXPECT_EQ(watcher.client.RoomList(), step.list);
    }
}

TEST_F(RoomLobby, HiddenRoomIsNotListedButCanBeJoinedByName) {
    Device& ann = Connected("Ann");
    net::RoomOptions hidden;
    hidden.visible = false;
    ann.client.CreateRoom("Secret", hidden);
    Device& watcher = InLobby("Wes");
    EXPECT_TRUE(watcher.client.RoomList().empty());
    // The request is made from the lobby, without leaving it first.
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
    // Refused by the return value at once, so it adds no line to what Ann recorded.
    EXPECT_FALSE(ann.client.JoinLobby());
    InRoom("Bea", "Quiz_2");  // a listed change Ann must not hear of while in a room
    EXPECT_EQ(ann.Take(), (Lines{"created", "joined"}));

    // The leave takes effect in the next frame. It ends in "leftRoom" followed by "connected", and
    // the client is then outside both room and lobby until it asks for the lobby again.
    ann.client.LeaveRoom();
    EXPECT_TRUE(ann.client.InRoom());  // until the leave is acknowledged
    Frame();
    EXPECT_FALSE(ann.client.InRoom());
    EXPECT_FALSE(ann.client.InLobby());
    EXPECT_TRUE(ann.client.Players().empty());
    EXPECT_EQ(ann.Take(), (Lines{"leftRoom", "connected"}));
    ASSERT_TRUE(ann.client.JoinLobby());
    Frame();
    // Ann was alone in Quiz_1, so that room is gone and only Bea's Quiz_2 is listed.
    EXPECT_EQ(ann.Take(), (Lines{"joinedLobby", "roomList Quiz_2/1"}));
}

}  // namespace
