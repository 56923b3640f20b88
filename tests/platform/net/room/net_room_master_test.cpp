// The master client: the creator, elected again on leave or drop, handed over by the master only, and the only
// member whose room operations the service carries out.
#include <functional>

#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using Lines = std::vector<std::string>;

// Runs several in-process clients against one service core and checks who holds the master role
// after leaves, drops and hand-overs. The tests put devices into a room, trigger a change, run a
// frame so that its events arrive, then compare the recorded lines with each client's own idea of
// the master. Take() returns the lines recorded so far and empties the record, so it is called
// before the change to keep entry events out of the comparison. Join numbers count from 1 in order
// of entry, so Ann is 1 and Bea 2 wherever they enter in that order.
class RoomMaster : public nettest::RoomFixture {};

TEST_F(RoomMaster, RemainingMembersSeePlayerLeftThenMasterSwitched) {
    for (const bool drop : {false, true}) {
        SCOPED_TRACE(drop ? "master dropped" : "master left");
        const std::string room = drop ? "Quiz_drop" : "Quiz_leave";
        Device& ann = InRoom("Ann", room);
        Device& bea = InRoom("Bea", room);
        Device& cid = InRoom("Cid", room);
        EXPECT_TRUE(ann.client.IsMasterClient());
        EXPECT_EQ(cid.client.MasterClient()->nickName, "Ann");
        // Bea has recorded Cid's entry by now, while Cid came last and has nothing to clear.
        bea.Take();
        if (drop)
            core.DisconnectUser(ann.client.UserId(), net::DisconnectCause::ServerTimeout);
        else
            ann.client.LeaveRoom();
        Frame();
        // The order matters as well as the content: the departure of 1 is told first, then the
        // election of 2, the lowest number left.
        for (Device* remaining : {&bea, &cid}) EXPECT_EQ(remaining->Take(), (Lines{"left 1", "master 2"}));
        EXPECT_TRUE(bea.client.IsMasterClient());
        EXPECT_FALSE(cid.client.IsMasterClient());
        EXPECT_EQ(cid.client.MasterClient()->nickName, "Bea");
        for (Device* remaining : {&bea, &cid}) remaining->client.LeaveRoom();  // their nick names are free again
        Frame();
    }
}

TEST_F(RoomMaster, ElectionTakesTheLowestJoinNumberNotTheNext) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    Device& cid = InRoom("Cid");
    Device& dan = InRoom("Dan");
    // Moves the role to 3, so that members stand on both sides of the master. When 3 leaves, 1, 2
    // and 4 remain: the lowest is 1, while the next after 3 would be 4.
    ASSERT_TRUE(ann.client.SetMasterClient(3));
    Frame();
    for (Device* d : {&ann, &bea, &cid, &dan}) {
        d->Take();
        EXPECT_EQ(d->client.MasterClient()->joinNumber, 3);
    }
    cid.client.LeaveRoom();
    Frame();
    EXPECT_EQ(dan.Take(), (Lines{"left 3", "master 1"}));
    EXPECT_TRUE(ann.client.IsMasterClient());
}

TEST_F(RoomMaster, HandOverIsAnnouncedToEveryone) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    ann.Take();
    ann.client.SetMasterClient(2);
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"master 2"});
    EXPECT_EQ(bea.Take(), Lines{"master 2"});
    EXPECT_FALSE(ann.client.IsMasterClient());
    EXPECT_TRUE(bea.client.IsMasterClient());
}

// The service checks the master itself: a non-master's request changes nothing for anyone.
TEST_F(RoomMaster, MasterOnlyOperationsFromOthersAreRefusedByTheService) {
    Device& watcher = Connected("Wes");
    watcher.client.JoinLobby();
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    // Listing the key makes its value part of what the watcher in the lobby sees, so a change by
    // Bea that got through would show in the room list.
    ann.client.SetPropertiesListedInLobby({"campaign"});
    ann.client.SetCustomProperties({{"campaign", 1}});
    Frame();
    const std::vector<net::RoomListing> before = watcher.client.RoomList();
    ASSERT_EQ(before.size(), 1u);
    struct Case {
        const char* operation;
        std::function<void()> act;
    };
    // Handing over to the master would change nothing even if it were carried out, so for that row
    // the log line is what proves the refusal.
    const Case cases[] = {
        {"hand-over to itself", [&] { bea.client.SetMasterClient(2); }},
        {"hand-over to the master", [&] { bea.client.SetMasterClient(1); }},
        {"close", [&] { bea.client.SetRoomOpen(false); }},
        {"set properties", [&] { bea.client.SetCustomProperties({{"campaign", 2}}); }},
        {"set lobby-listed keys", [&] { bea.client.SetPropertiesListedInLobby({}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Records and log start empty for each row, otherwise the refusal logged for one row would
        // satisfy the next.
        for (Device* d : {&watcher, &ann, &bea}) d->Take();
        log.Clear();
        c.act();
        Frame();
        for (Device* d : {&watcher, &ann, &bea}) EXPECT_TRUE(d->seen.empty());
        EXPECT_EQ(watcher.client.RoomList(), before);
        EXPECT_TRUE(ann.client.IsMasterClient());
        EXPECT_TRUE(log.Contains("who is not the master, refused"));
    }
}

TEST_F(RoomMaster, HandOverToSomeoneOutsideTheRoomIsRefused) {
    Device& ann = InRoom("Ann");
    ann.client.SetMasterClient(7);
    Frame();
    EXPECT_TRUE(ann.seen.empty());
    EXPECT_TRUE(ann.client.IsMasterClient());
    EXPECT_TRUE(log.Contains("not in room"));
}

TEST_F(RoomMaster, NextPlayerFollowsTheMasterAndWraps) {
    Device& ann = InRoom("Ann");
    EXPECT_FALSE(ann.client.NextPlayer()) << "alone";
    InRoom("Bea");
    InRoom("Cid");
    EXPECT_EQ(ann.client.NextPlayer()->nickName, "Bea");
    // Both calls go to Ann's client, yet the answer moves with the master: after 1 comes 2, and
    // after 3, the highest number, it wraps to 1.
    ann.client.SetMasterClient(3);
    Frame();
    EXPECT_EQ(ann.client.NextPlayer()->nickName, "Ann");
    Device outside(core);
    EXPECT_FALSE(outside.client.NextPlayer()) << "outside a room";
}

}  // namespace
