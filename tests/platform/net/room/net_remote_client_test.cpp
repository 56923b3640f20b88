// The network room client without a room server: the server address setting, and links that cannot be made.
#include <gtest/gtest.h>

#include <boost/asio/ip/tcp.hpp>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/NetworkAddress.h"
#include "platform/net/room/NetworkRoomClient.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/RoomEventRecorder.h"

namespace {

using Lines = std::vector<std::string>;

// Checks address parsing, the choice of client by the server setting, and how a connection attempt
// fails. The link test prepares local sockets that fail in different ways, then gives each case
// its own log, loop and client. The loop polls the client every frame, and the events recorded
// from it must amount to a single disconnect.
TEST(NetworkAddress, ParsesHostAndPort) {
    const struct {
        const char* text;
        std::optional<net::NetworkAddress> parsed;
    } cases[] = {
        {"127.0.0.1:4500", net::NetworkAddress{"127.0.0.1", 4500}},
        {"quiz.example:1", net::NetworkAddress{"quiz.example", 1}},
        {"[::1]:65535", net::NetworkAddress{"::1", 65535}},
        {"", std::nullopt},
        {"localhost", std::nullopt},
        {"localhost:", std::nullopt},
        {":4500", std::nullopt},
        {"localhost:0", std::nullopt},
        {"localhost:65536", std::nullopt},
        {"localhost:45a", std::nullopt},
        {"localhost:-1", std::nullopt},
        {"::1:4500", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(net::NetworkAddress::Parse(c.text), c.parsed);
        if (c.parsed) {
            // Writing the address out again must give the same text, so the brackets that parsing
            // takes off "[::1]" have to be put back.
            EXPECT_EQ(c.parsed->ToString(), c.text);
        }
    }
}

TEST(NetworkRoomClient, TheServerSettingChoosesTheClient) {
    EXPECT_EQ(net::MakeRoomClientFor(""), nullptr) << "the in-process service stays";
    // dynamic_cast gives null for a null pointer too, so this fails both when no client is made
    // and when it is of another type.
    EXPECT_NE(dynamic_cast<net::NetworkRoomClient*>(net::MakeRoomClientFor("127.0.0.1:4500").get()), nullptr);
}

// A link that cannot be made: nothing listens, a server that never answers the handshake, a bad address.
TEST(NetworkRoomClient, ALinkThatCannotBeMadeFailsToConnect) {
    namespace asio = boost::asio;
    asio::io_context io;
    // Port 0 lets the system pick a free port, which the cases read back from the bound sockets.
    const asio::ip::tcp::endpoint loopback(asio::ip::make_address("127.0.0.1"), 0);
    asio::ip::tcp::acceptor closed(io);  // bound, not listening: connects are refused
    closed.open(loopback.protocol());
    closed.bind(loopback);
    // The system completes TCP connections for a listening socket before anyone accepts them, so
    // the connect succeeds and only the handshake is left waiting.
    asio::ip::tcp::acceptor mute(io, loopback);  // listening, never accepting: the handshake runs out of time
    const struct {
        const char* what;
        std::string server;
        const char* logged;
    } cases[] = {
        {"refused", "127.0.0.1:" + std::to_string(closed.local_endpoint().port()), "connect failed"},
        {"no handshake", "127.0.0.1:" + std::to_string(mute.local_endpoint().port()), "handshake failed"},
        {"bad address", "127.0.0.1", "is not HOST:PORT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogCapture log;
        engine::MainLoop loop;
        // The 200 milliseconds keep the case with the silent server short.
        net::NetworkRoomClient client({c.server, net::kMaxRoomMessageBytes, std::chrono::milliseconds(200)});
        Lines seen;
        testsupport::RecordRoomEvents(client, seen, 1);
        // The handler holds a reference to the client, so the loop must not be stepped once the
        // client is gone.
        loop.onInput.Add([&client] { client.Poll(); });
        client.Connect("quiz", "1");
        // Connect has only started the attempt; the outcome comes through polling.
        EXPECT_FALSE(client.IsConnected());
        EXPECT_TRUE(testsupport::StepUntil(loop, [&] { return !seen.empty(); }));
        EXPECT_EQ(seen, Lines{"disconnected failed to connect"});
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_FALSE(client.IsConnected());
        // Requests while disconnected are refused or do nothing.
        EXPECT_FALSE(client.JoinLobby());
        EXPECT_FALSE(client.JoinOrCreateRoom("Quiz_1"));
        client.LeaveRoom();
        client.LeaveLobby();
        client.Disconnect();
        loop.Step(1.0 / 60.0);
        // Leaving and disconnecting without a link must not report a second disconnect, even after
        // one more frame.
        EXPECT_EQ(seen.size(), 1u);
    }
}

}  // namespace
