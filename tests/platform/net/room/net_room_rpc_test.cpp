// Remote calls: targets, the sender running a call to All at once, one FIFO stream with the room events per member,
// the master resolved by the service, and calls outside a room.
#include <set>

#include "platform/net/room/DeviceKey.h"
#include "tests/platform/net/room/net_room_fixture.h"

namespace {

using nettest::Device;
using nettest::kRecordingView;
using Lines = std::vector<std::string>;

// Sends calls between members and checks who runs them, when, and in what order relative to the
// room events. Send issues a call without arguments, so the method name alone identifies it, and
// the receiving devices record it as a line naming the sender's join number. What a record holds
// before the next frame ran inside the send itself; the rest came through the service. The last
// two tests skip the client and talk to the core directly, as a network transport would.
class RoomRpc : public nettest::RoomFixture {
protected:
    void Send(Device& from, const std::string& method, net::RpcTarget target) {
        from.client.SendRpc(kRecordingView, method, target, net::MakeRpcArgs());
    }
    // Indices of the devices whose record holds `line`.
    std::set<size_t> Holding(const std::string& line) {
        // Being a set, this tells which devices hold the line but not how often, so repeats have
        // to be counted separately.
        std::set<size_t> found;
        for (size_t i = 0; i < devices.size(); ++i)
            if (std::count(devices[i].seen.begin(), devices[i].seen.end(), line)) found.insert(i);
        return found;
    }
};

TEST_F(RoomRpc, TargetsReachTheRightMembersAtTheRightTime) {
    InRoom("Ann");  // 0, master
    InRoom("Bea");  // 1
    InRoom("Cid");  // 2
    struct Case {
        size_t sender;
        net::RpcTarget target;
        std::set<size_t> inside;  // ran inside the send
        std::set<size_t> after;   // after the next frame, in total
    };
    // Senders and sets are device indices, one below the join numbers. A call to the master runs
    // inside the send when the sender is the master, while from anyone else it arrives with the
    // frame.
    const Case cases[] = {
        {0, net::RpcTarget::All, {0}, {0, 1, 2}},
        {1, net::RpcTarget::All, {1}, {0, 1, 2}},
        {0, net::RpcTarget::Others, {}, {1, 2}},
        {1, net::RpcTarget::Others, {}, {0, 2}},
        {0, net::RpcTarget::MasterClient, {0}, {0}},
        {1, net::RpcTarget::MasterClient, {}, {0}},
    };
    for (const Case& c : cases) {
        // Subtracting the array start from the row's address gives its index, so the third row
        // calls "Case2". The loop must take rows by reference for this to work.
        const std::string method = "Case" + std::to_string(&c - cases);
        SCOPED_TRACE(method);
        for (Device& d : devices) d.Take();
        Send(devices[c.sender], method, c.target);
        const std::string line = "rpc " + method + " from " + std::to_string(c.sender + 1);
        EXPECT_EQ(Holding(line), c.inside);
        Frame();
        EXPECT_EQ(Holding(line), c.after);
        // The sender of a call to All has run it already and must not get it back from the
        // service, which the sets above would not show.
        for (Device& d : devices) EXPECT_LE(std::count(d.seen.begin(), d.seen.end(), line), 1);
    }
}

TEST_F(RoomRpc, EachMemberSeesCallsAndRoomEventsInOneOrder) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    Device& cid = Connected("Cid");
    ann.Take();
    cid.Take();
    // Everything up to the frame reaches the service in the order written here, whichever client
    // sends it. Cid's join falls between b1 and b2, so Cid gets b2 and a2 but neither a1 nor b1.
    Send(ann, "a1", net::RpcTarget::All);
    Send(bea, "b1", net::RpcTarget::Others);
    cid.client.JoinRoom("Quiz_1");
    Send(bea, "b2", net::RpcTarget::All);
    Send(ann, "a2", net::RpcTarget::Others);
    ann.client.LeaveRoom();
    Frame();
    EXPECT_EQ(bea.Take(), (Lines{"rpc b2 from 2",  // ran inside its own send
                                 "rpc a1 from 1", "entered 3 Cid", "rpc a2 from 1", "left 1", "master 2"}));
    // The newcomer gets nothing sent before it joined.
    EXPECT_EQ(cid.Take(), (Lines{"joined", "rpc b2 from 2", "rpc a2 from 1", "left 1", "master 2"}));
    // Ann still gets what was sent before she left, but not her own a2, which went to the others.
    // After leaving, her client reports itself connected again.
    EXPECT_EQ(ann.Take(), (Lines{"rpc a1 from 1", "rpc b1 from 2", "entered 3 Cid", "rpc b2 from 2", "leftRoom",
                                 "connected"}));
}

TEST_F(RoomRpc, CallToTheMasterInFlightDuringAMasterChangeReachesTheNewMaster) {
    Device& ann = InRoom("Ann");
    Device& bea = InRoom("Bea");
    Device& cid = InRoom("Cid");
    bea.Take();
    ann.client.LeaveRoom();
    ASSERT_EQ(cid.client.MasterClient()->nickName, "Ann");  // Cid has not heard yet
    // The call carries the role and not number 1. The service has handled Ann's departure by the
    // time it arrives, so it goes to Bea.
    Send(cid, "ToMaster", net::RpcTarget::MasterClient);
    Frame();
    // Bea hears of her election before the call, so a receiver that checks for being the master
    // finds it true.
    EXPECT_EQ(bea.Take(), (Lines{"left 1", "master 2", "rpc ToMaster from 3"}));
    EXPECT_EQ(cid.Take(), (Lines{"left 1", "master 2"}));
}

// Covers the four moments outside a room: before joining, with the join pending, with the
// departure pending and after it. None of the calls is kept for later, and a call to All does not
// run on the sender either.
TEST_F(RoomRpc, CallsOutsideARoomAreDroppedAndLogged) {
    Device& ann = InRoom("Ann");
    Device& bea = Connected("Bea");
    Send(bea, "Early", net::RpcTarget::All);
    bea.client.JoinRoom("Quiz_1");
    Send(bea, "WhileEntering", net::RpcTarget::Others);
    Frame();
    bea.client.LeaveRoom();
    Send(bea, "WhileLeaving", net::RpcTarget::All);
    Frame();
    Send(bea, "AfterLeaving", net::RpcTarget::MasterClient);
    Frame();
    for (const char* method : {"Early", "WhileEntering", "WhileLeaving", "AfterLeaving"}) {
        SCOPED_TRACE(method);
        EXPECT_EQ(log.Count("Room call '" + std::string(method) + "' on view 1 sent outside a room dropped"), 1);
    }
    EXPECT_EQ(ann.Take(), (Lines{"entered 2 Bea", "left 2"}));
    EXPECT_EQ(bea.Take(), (Lines{"connected", "joined", "leftRoom", "connected"}));
}

// A network transport hands the core calls whose arguments are still JSON text; in-process members get them as
// values, stamped with the sender, to the target asked for.
TEST_F(RoomRpc, CallsRelayedAsTextReachInProcessMembersAsValues) {
    InRoom("Ann");  // 1, master
    InRoom("Bea");  // 2
    std::vector<net::msg::ServerMessage> toRaw;
    // A connection without a room client, so the test sees the plain messages the core sends to
    // it.
    const net::ConnectionId raw = core.Open([&](const net::OutgoingRoomMessage& m) { toRaw.push_back(*m.Message()); });
    // The hello has to come first, since the core drops other messages before it.
    core.Receive(raw, net::msg::Hello{"quiz", "1", net::NewDeviceKey()});
    core.Receive(raw, net::msg::JoinRoom{"Quiz_1", "Raw"});
    Frame();
    for (Device& d : devices) d.Take();
    const struct {
        const char* method;
        const char* argsJson;
        net::RpcTarget target;
        const char* line;
        std::set<size_t> reached;
    } cases[] = {
        {"Texts", R"(["a \"b\"", "\u00e9"])", net::RpcTarget::Others, "rpc Texts from 3 a \"b\" \u00e9", {0, 1}},
        {"None", "[]", net::RpcTarget::All, "rpc None from 3", {0, 1}},
        {"Integers", "[ 1, -2 ]", net::RpcTarget::MasterClient, "rpc Integers from 3 1 -2", {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        core.Receive(raw, net::CallToRelay{kRecordingView, c.method, c.argsJson, c.target});
        Frame();
        EXPECT_EQ(Holding(c.line), c.reached);
    }
    // Also covers the call to All: the core does not send it back to Raw, which is expected to
    // have run it itself.
    EXPECT_EQ(toRaw.size(), 2u) << "the sender gets nothing but its welcome and its entry";
    // Ann is in the reached set of all three rows, and her record was last emptied before the
    // first one.
    EXPECT_EQ(devices[0].seen.size(), 3u);
    core.Close(raw);
}

TEST(RoomCoreConnection, DropsWhatComesBeforeHelloAndCallsFromOutsideARoom) {
    engine::LogCapture log;
    net::RoomCore core;
    std::vector<net::msg::ServerMessage> received;
    const net::ConnectionId id = core.Open([&](const net::OutgoingRoomMessage& m) { received.push_back(*m.Message()); });
    core.Receive(id, net::msg::JoinLobby{});
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(log.Contains("before Hello"));
    core.Receive(id, net::msg::Hello{"quiz", "1", net::NewDeviceKey()});
    core.Receive(id, net::msg::SendRpc{1, "Stray", net::MakeRpcArgs(), net::RpcTarget::All});
    // No frame runs in this test: the core has passed the welcome to the callback by the time
    // Receive returns. The stray call brings no answer, only a log line.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<net::msg::Welcome>(received[0]));
    EXPECT_TRUE(log.Contains("call 'Stray'"));
    core.Close(id);
    // A message may still arrive for an id after its connection was closed; it is logged and
    // otherwise ignored.
    core.Receive(id, net::msg::LeaveRoom{});
    EXPECT_TRUE(log.Contains("closed connection"));
}

}  // namespace
