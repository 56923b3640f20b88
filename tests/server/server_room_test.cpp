// Rooms over the network: three devices on the real quiz-server join one room, agree on the players and the master,
// exchange remote calls by target, and see a member that vanishes leave (and the master pass on).
#include <set>

#include "tests/server/RemoteRoomFixture.h"

namespace {

using servertest::Lines;
using servertest::RemoteDevice;
using servertest::kRecordingView;

// The tests read what happened from each device's `seen` record, one line of text per event, and
// compare whole lines. Both helpers work on that record: one makes a call that can be recognised
// in it, the other finds which devices hold it.
class RemoteRooms : public servertest::RemoteRoomFixture {
protected:
    // The sender's nick name is the only argument, and the record shows arguments after the join
    // number, so a call reads like "rpc Case0 from 1 Ann".
    void Send(RemoteDevice& from, const std::string& method, net::RpcTarget target) {
        from.client.SendRpc(kRecordingView, method, target, net::MakeRpcArgs(from.client.NickName()));
    }
    // Indices of the devices whose record holds `line`.
    std::set<size_t> Holding(const std::string& line) {
        // Being a set, it shows where the line is but not how often, so duplicates need a count of
        // their own.
        std::set<size_t> found;
        for (size_t i = 0; i < devices.size(); ++i)
            if (std::count(devices[i].seen.begin(), devices[i].seen.end(), line)) found.insert(i);
        return found;
    }
};

TEST_F(RemoteRooms, SimultaneousJoinOrCreateMakesOneRoomWithOneMaster) {
    RemoteDevice& ann = Connected("Ann");
    RemoteDevice& bea = Connected("Bea");
    RemoteDevice& cid = Connected("Cid");
    // All three requests go out before the loop is stepped, so no device has learnt of another's
    // room and the server has to settle who creates it.
    for (RemoteDevice* d : {&ann, &bea, &cid}) EXPECT_TRUE(d->client.JoinOrCreateRoom("Quiz_1"));
    // Each client keeps its own player list, so all three must be full before they are compared.
    // The assertion stops the test here because MasterClient() is dereferenced below.
    ASSERT_TRUE(StepUntil([&] { return ann.client.Players().size() == 3 && bea.client.Players().size() == 3 &&
                                       cid.client.Players().size() == 3; }));

    std::set<std::string> userIds;
    int creators = 0;
    for (RemoteDevice* d : {&ann, &bea, &cid}) {
        SCOPED_TRACE(d->client.NickName());
        const Lines seen = d->Take();
        // The device that made the room has "created" as the first line of its record. Exactly one
        // may have it, and that same device must be the master.
        const bool created = !seen.empty() && seen.front() == "created";
        creators += created;
        EXPECT_EQ(d->client.IsMasterClient(), created);
        EXPECT_EQ(d->client.Players(), ann.client.Players());
        EXPECT_EQ(d->client.MasterClient()->userId, ann.client.MasterClient()->userId);
        EXPECT_EQ(d->client.LocalPlayer().userId, d->client.UserId());
        EXPECT_FALSE(d->client.UserId().empty());
        EXPECT_EQ(d->client.UserId().find('_'), std::string::npos);
        userIds.insert(d->client.UserId());
    }
    EXPECT_EQ(creators, 1);
    EXPECT_EQ(userIds.size(), 3u);
    const std::vector<net::Player>& players = ann.client.Players();
    // Join numbers start at 1 and follow the list's order without gaps: index 0 holds 1 and index
    // 2 holds 3.
    for (size_t i = 0; i < players.size(); ++i) EXPECT_EQ(players[i].joinNumber, static_cast<int>(i + 1));
    EXPECT_EQ(ann.client.MasterClient()->joinNumber, 1);
}

TEST_F(RemoteRooms, PlayersEnterInJoinOrderWithTheirNickNames) {
    RemoteDevice& ann = InRoom("Ann");
    InRoom("Bea");
    RemoteDevice& cid = InRoom("Cid");
    // Ann's own entry is no longer in her record here, so exactly the two later arrivals remain,
    // each with join number and nick name.
    EXPECT_EQ(TakeWhenSeen(ann, 2), (Lines{"entered 2 Bea", "entered 3 Cid"}));
    std::vector<std::string> nickNames;
    for (const net::Player& p : cid.client.Players()) nickNames.push_back(p.nickName);
    EXPECT_EQ(nickNames, (Lines{"Ann", "Bea", "Cid"}));
    EXPECT_EQ(cid.client.MasterClient()->nickName, "Ann");
}

TEST_F(RemoteRooms, CallsReachTheMembersOfTheirTarget) {
    InRoom("Ann");  // 0, master
    InRoom("Bea");  // 1
    InRoom("Cid");  // 2
    // Lets the traffic of the three joins settle before the first case sends anything.
    Fence(devices[0]);
    struct Case {
        size_t sender;
        net::RpcTarget target;
        std::set<size_t> inside;  // ran inside the send
        std::set<size_t> after;   // once everything sent before the fence arrived, in total
    };
    // With All, the sender runs the call at once and the others get it over the network: from
    // device 1 it is {1} inside the send and {0, 1, 2} in the end. MasterClient runs at once only
    // when the master itself sends, and Others leaves the sender out altogether.
    const Case cases[] = {
        {0, net::RpcTarget::All, {0}, {0, 1, 2}},
        {1, net::RpcTarget::All, {1}, {0, 1, 2}},
        {0, net::RpcTarget::Others, {}, {1, 2}},
        {2, net::RpcTarget::Others, {}, {0, 1}},
        {0, net::RpcTarget::MasterClient, {0}, {0}},
        {1, net::RpcTarget::MasterClient, {}, {0}},
    };
    for (const Case& c : cases) {
        // The case's index makes the method name unique, so a line of an earlier case can't be
        // taken for one of this case.
        const std::string method = "Case" + std::to_string(&c - cases);
        SCOPED_TRACE(method);
        for (RemoteDevice& d : devices) d.Take();
        RemoteDevice& sender = devices[c.sender];
        Send(sender, method, c.target);
        // The devices joined in index order, so a join number is the index plus one: sender 2
        // shows as "from 3 Cid".
        const std::string line = "rpc " + method + " from " + std::to_string(c.sender + 1) + " " +
                                 sender.client.NickName();
        // Nothing has stepped the loop since the send, so only a call run inside it can be on
        // record yet.
        EXPECT_EQ(Holding(line), c.inside);
        Fence(sender);
        EXPECT_EQ(Holding(line), c.after);
        for (RemoteDevice& d : devices) EXPECT_LE(std::count(d.seen.begin(), d.seen.end(), line), 1);
    }
}

// A member leaves by closing its socket without a goodbye (its last calls flushed first), or by disconnecting.
TEST_F(RemoteRooms, TheOthersSeeAVanishedMemberLeaveAndTheMasterPassOn) {
    struct Case {
        const char* how;
        size_t leaver;
        bool killed;  // else a disconnect
        Lines others;
    };
    const Lines annsLastCalls{"rpc Bye1 from 1 Ann", "rpc Bye2 from 1 Ann", "rpc Bye3 from 1 Ann"};
    const Lines cidsLastCalls{"rpc Bye1 from 3 Cid", "rpc Bye2 from 3 Cid", "rpc Bye3 from 3 Cid"};
    // `lines` is taken by value, so the shared last calls stay unchanged and can serve two cases.
    const auto then = [](Lines lines, const Lines& more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    // When Ann leaves, the master passes to join number 2, Bea. When Cid leaves, Ann remains
    // master, so no "master" line may follow.
    const Case cases[] = {
        {"master killed", 0, true, then(annsLastCalls, {"left 1", "master 2"})},
        {"member killed", 2, true, then(cidsLastCalls, {"left 3"})},
        {"master disconnects", 0, false, then(annsLastCalls, {"left 1", "master 2"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // A room for each case starts the join numbers at 1 again, which the expected lines rely
        // on.
        const std::string room = "Quiz_" + std::to_string(&c - cases);
        RemoteDevice* members[] = {&InRoom("Ann", room), &InRoom("Bea", room), &InRoom("Cid", room)};
        // The fence brings in the entry events and the Take after it discards them, so the exact
        // comparison below sees only what the leaver caused.
        Fence(*members[0]);
        for (RemoteDevice* d : members) d->Take();
        RemoteDevice& leaver = *members[c.leaver];
        for (const char* method : {"Bye1", "Bye2", "Bye3"}) Send(leaver, method, net::RpcTarget::Others);
        leaver.client.Flush();  // the calls are with the socket before it goes
        if (c.killed)
            leaver.client.DropLink();
        else
            leaver.client.Disconnect();
        for (RemoteDevice* d : members) {
            if (d != &leaver) {
                // The whole list is compared in order: the last calls must come before "left", and
                // "left" before the new master.
                EXPECT_EQ(TakeWhenSeen(*d, c.others.size()), c.others);
            }
        }
        const Lines own = TakeWhenSeen(leaver, 1);
        EXPECT_EQ(own, Lines{c.killed ? "disconnected client timeout" : "disconnected disconnected by the client"});
        EXPECT_FALSE(leaver.client.IsConnected());
        EXPECT_FALSE(leaver.client.InRoom());
        EXPECT_TRUE(leaver.client.Players().empty());
        RemoteDevice& bea = *members[1];
        // Bea has to be master exactly when Ann, device 0, was the one to go.
        EXPECT_TRUE(bea.client.IsMasterClient() == (c.leaver == 0));
        EXPECT_EQ(bea.client.Players().size(), 2u);
        // The next case's devices take the same nick names: the server has freed them once it answered the leaves.
        for (RemoteDevice* d : members) d->client.LeaveRoom();
        EXPECT_TRUE(StepUntil([&] { return !members[0]->client.InRoom() && !members[1]->client.InRoom() &&
                                           !members[2]->client.InRoom(); }));
    }
}

TEST_F(RemoteRooms, TheLobbyListsTheRoomsOfTheSameVersionOnly) {
    InRoom("Ann");
    InRoom("Bea");
    RemoteDevice& sameVersion = Connected("Cid", "1");
    RemoteDevice& otherVersion = Connected("Dan", "2");
    for (RemoteDevice* d : {&sameVersion, &otherVersion}) EXPECT_TRUE(d->client.JoinLobby());
    // The room line gives name and player count, so Ann and Bea make "Quiz_1/2". The device of
    // version "2" is still sent a list, an empty one.
    EXPECT_EQ(TakeWhenSeen(sameVersion, 2), (Lines{"joinedLobby", "roomList Quiz_1/2"}));
    EXPECT_EQ(TakeWhenSeen(otherVersion, 2), (Lines{"joinedLobby", "roomList"}));
    ASSERT_EQ(sameVersion.client.RoomList().size(), 1u);
    EXPECT_EQ(sameVersion.client.RoomList()[0].name, "Quiz_1");
}

}  // namespace

// A device's own address on its room link is the local end of its socket: loopback here, nothing before it connects.
TEST_F(RemoteRooms, TheLocalAddressIsTheLocalEndOfTheRoomLink) {
    RemoteDevice& ann = AddDevice("Ann");
    EXPECT_EQ(ann.client.LocalAddress(), "");
    RemoteDevice& bea = Connected("Bea");
    EXPECT_EQ(bea.client.LocalAddress(), "127.0.0.1");
}
