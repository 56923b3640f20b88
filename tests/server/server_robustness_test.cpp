// quiz-server under misbehaving clients: malformed text, an oversize message, half a frame, silence, a flood of
// connects that never speak. Each time the server drops what it must, logs it, and goes on serving the others.
#include <boost/asio/ip/tcp.hpp>
#include <initializer_list>

#include "tests/server/RawWebSocket.h"
#include "tests/server/RemoteRoomFixture.h"

namespace {

using servertest::Lines;
using servertest::RawWebSocket;
using servertest::RemoteDevice;

const std::string kHello =
    R"({"type":"hello","appId":"quiz","gameVersion":"1","deviceKey":"raw-client-device-1"})";
const std::string kJoinAsRaw =
    R"({"type":"joinOrCreateRoom","name":"Quiz_1","options":{"visible":true,"maxPlayers":0,"customProperties":{},)"
    R"("lobbyListedKeys":[]},"nickName":"Raw"})";

class MisbehavingClients : public servertest::RemoteRoomFixture {
protected:
    explicit MisbehavingClients(const std::vector<std::string>& serverArgs = {}) : RemoteRoomFixture(serverArgs) {}

    // A raw client, polled every frame from now on.
    RawWebSocket& AddRaw() {
        RawWebSocket& raw = raws.emplace_back(server.Port());
        loop.onInput.Add([&raw] { raw.Poll(); });
        return raw;
    }
    // A raw client in the room of `member`: the join number it got, from what `member` saw.
    // The raw client enters the room; returns its join number once every member has seen it enter (and drops
    // those lines), so nothing of the entry is left to arrive later.
    int JoinRaw(RawWebSocket& raw, std::initializer_list<RemoteDevice*> members) {
        raw.Send(kHello);
        raw.Send(kJoinAsRaw);
        int joinNumber = 0;
        for (RemoteDevice* member : members) {
            const Lines seen = TakeWhenSeen(*member, 1);
            const std::string prefix = "entered ";
            if (seen.size() != 1 || !seen[0].starts_with(prefix) || !seen[0].ends_with(" Raw")) {
                ADD_FAILURE() << "unexpected " << ::testing::PrintToString(seen);
                return 0;
            }
            joinNumber = std::stoi(seen[0].substr(prefix.size()));
        }
        return joinNumber;
    }
};

TEST_F(MisbehavingClients, MalformedMessagesAreDroppedAndTheSenderIsStillServed) {
    RemoteDevice& ann = InRoom("Ann");
    InRoom("Bea");
    ann.Take();
    RawWebSocket& raw = AddRaw();
    raw.StartReading();
    const struct {
        const char* text;
        const char* logged;
    } cases[] = {
        {"not JSON at all", "malformed JSON"},
        {R"({"type":"teleport"})", "unknown message type 'teleport'"},
        {R"({"type":"joinRoom","name":"Quiz_1"})", "joinRoom.nickName: missing"},
        {R"({"type":"handOverMaster","joinNumber":"2"})", "handOverMaster.joinNumber: expected an integer"},
    };
    for (const auto& c : cases) raw.Send(c.text);
    raw.Send(kHello);
    ASSERT_TRUE(StepUntil([&] { return !raw.Received().empty() || raw.Closed(); }));
    ASSERT_EQ(raw.Received().size(), 1u);
    EXPECT_TRUE(raw.Received()[0].starts_with(R"({"type":"welcome","userId":)")) << raw.Received()[0];
    EXPECT_EQ(server.LogCount("a malformed message was dropped"), static_cast<int>(std::size(cases)));
    for (const auto& c : cases) EXPECT_EQ(server.LogCount(c.logged), 1) << c.logged;
    Fence(ann);
    EXPECT_TRUE(ann.Take().empty());
}

TEST_F(MisbehavingClients, AMemberThatBreaksItsLinkLeavesAndTheOthersCarryOn) {
    RemoteDevice& ann = InRoom("Ann");
    RemoteDevice& bea = InRoom("Bea");
    ann.Take();
    const struct {
        const char* how;
        std::function<void(RawWebSocket&)> act;
        std::optional<int> closeCode;  // what the server closed the raw link with
        const char* logged;
    } cases[] = {
        {"oversize message", [](RawWebSocket& raw) { raw.Send(std::string(64 * 1024 + 1, 'x')); }, 1009,
         "a message over the size limit arrived"},
        {"vanished in the middle of a frame", [](RawWebSocket& raw) { raw.SendPartOfAFrameAndVanish(); },
         std::nullopt, "closed: link lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        RawWebSocket& raw = AddRaw();
        raw.StartReading();
        const int joinNumber = JoinRaw(raw, {&ann, &bea});
        c.act(raw);
        const Lines left{"left " + std::to_string(joinNumber)};
        for (RemoteDevice* d : {&ann, &bea}) EXPECT_EQ(TakeWhenSeen(*d, 1), left);
        ASSERT_TRUE(StepUntil([&] { return raw.Closed(); }));
        EXPECT_EQ(raw.CloseCode(), c.closeCode);
        EXPECT_EQ(server.LogCount(c.logged), 1) << server.Log();
        Fence(ann);
        EXPECT_EQ(bea.client.Players().size(), 2u);
    }
}

class SilentClients : public MisbehavingClients {
protected:
    static constexpr size_t kMaxConnections = 4;
    SilentClients()
        : MisbehavingClients({"--client-timeout", "1", "--max-connections", std::to_string(kMaxConnections)}) {}
};

TEST_F(SilentClients, AMemberThatStopsAnsweringIsTimedOutAndToldWhy) {
    RemoteDevice& ann = InRoom("Ann");
    RemoteDevice& bea = InRoom("Bea");
    ann.Take();
    RawWebSocket& raw = AddRaw();  // reads nothing, so it answers no ping
    const int joinNumber = JoinRaw(raw, {&ann, &bea});
    for (RemoteDevice* d : {&ann, &bea}) EXPECT_EQ(TakeWhenSeen(*d, 1), Lines{"left " + std::to_string(joinNumber)});
    EXPECT_EQ(server.LogCount("timed out"), 1);
    raw.StartReading();
    ASSERT_TRUE(StepUntil([&] { return raw.Closed(); }));
    ASSERT_FALSE(raw.Received().empty());
    EXPECT_EQ(raw.Received().back(), R"({"type":"disconnected","cause":"serverTimeout"})");
    // The devices that answer pings stay, though they sent nothing for longer than the timeout.
    EXPECT_TRUE(ann.client.InRoom());
    EXPECT_TRUE(bea.client.InRoom());
}

TEST_F(SilentClients, AFloodOfConnectsThatNeverSpeakIsBoundedAndTimedOut) {
    boost::asio::io_context io;
    std::vector<boost::asio::ip::tcp::socket> silent;
    for (size_t i = 0; i < kMaxConnections; ++i) {
        silent.emplace_back(io).connect({boost::asio::ip::make_address("127.0.0.1"), server.Port()});
    }
    RemoteDevice& refused = AddDevice("Ann");
    refused.client.Connect("quiz", "1");
    EXPECT_EQ(TakeWhenSeen(refused, 1), Lines{"disconnected failed to connect"});
    EXPECT_EQ(server.LogCount("refused: 4 connections are open"), 1);
    // Each silent one is dropped when its handshake runs out of time; then there is room again.
    EXPECT_TRUE(StepUntil([&] { return server.LogCount("handshake failed") == static_cast<int>(kMaxConnections); }))
        << server.Log();
    RemoteDevice& later = Connected("Bea");
    EXPECT_TRUE(later.client.IsConnected());
}

class SlowReaders : public MisbehavingClients {
protected:
    static constexpr size_t kQueueLimit = 256 * 1024;
    SlowReaders() : MisbehavingClients({"--max-queued-bytes", std::to_string(kQueueLimit)}) {}
};

TEST_F(SlowReaders, AMemberThatReadsNothingWhileCallsPileUpIsDroppedAndTheOthersStay) {
    RemoteDevice& ann = InRoom("Ann");
    RemoteDevice& bea = InRoom("Bea");
    ann.Take();
    RawWebSocket& raw = AddRaw();  // never reads: the kernel's buffers fill, then the server's queue
    const int joinNumber = JoinRaw(raw, {&ann, &bea});
    const std::string text(60 * 1024, 'x');
    int sent = 0;
    const bool dropped = StepUntil([&] {
        if (server.LogCount("does not read") > 0) return true;
        for (int i = 0; i < 4 && sent < 400; ++i, ++sent)
            ann.client.SendRpc(99, "Bulk", net::RpcTarget::Others, net::MakeRpcArgs(text));
        return false;
    });
    ASSERT_TRUE(dropped) << sent << " calls sent; " << server.Log();
    EXPECT_EQ(server.LogCount("the peer does not read what it is sent"), 1) << server.Log();
    const Lines left{"left " + std::to_string(joinNumber)};
    bool leftSeen = false;
    EXPECT_TRUE(StepUntil([&] {
        for (const std::string& line : bea.Take()) leftSeen = leftSeen || line == left[0];
        return leftSeen;
    }));
    Fence(ann);
    EXPECT_EQ(bea.client.Players().size(), 2u);
    EXPECT_TRUE(ann.client.InRoom());
}

}  // namespace
