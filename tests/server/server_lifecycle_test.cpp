// quiz-server's command line and its clean stop on a signal.
#include <csignal>

#include "tests/server/RemoteRoomFixture.h"

namespace {

using servertest::Lines;
using servertest::RemoteDevice;
using servertest::ServerProcess;

class StoppingServer : public servertest::RemoteRoomFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StoppingServer, SaysGoodbyeToEveryClientAndExitsWithZero) {
    InRoom("Ann");
    InRoom("Bea");
    RemoteDevice& lobby = Connected("Cid");
    lobby.client.JoinLobby();
    EXPECT_EQ(TakeWhenSeen(lobby, 2), (Lines{"joinedLobby", "roomList Quiz_1/2"}));
    for (RemoteDevice& d : devices) d.Take();
    server.Signal(GetParam());
    for (RemoteDevice& d : devices) {
        SCOPED_TRACE(d.client.NickName());
        EXPECT_EQ(TakeWhenSeen(d, 1), Lines{"disconnected closed by server"});
        EXPECT_FALSE(d.client.IsConnected());
    }
    std::optional<int> exitCode;
    EXPECT_TRUE(StepUntil([&] { return (exitCode = server.WaitForExit(std::chrono::milliseconds(0))).has_value(); }));
    EXPECT_EQ(exitCode, 0) << server.Log();
    EXPECT_EQ(server.LogCount("stopped"), 1);
}

INSTANTIATE_TEST_SUITE_P(OnSignal, StoppingServer, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) { return info.param == SIGTERM ? "SIGTERM" : "SIGINT"; });

TEST(ServerCommandLine, BadCommandLinesAreRefusedWithTheReason) {
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{}, "--port is required"},
        {{"--port"}, "--port needs a value"},
        {{"--port", "http"}, "bad value 'http' for --port"},
        {{"--port", "70000"}, "bad value '70000' for --port"},
        {{"--port", "0", "--bind", "localhost:80"}, "bad value 'localhost:80' for --bind"},
        {{"--port", "0", "--client-timeout", "0"}, "bad value '0' for --client-timeout"},
        {{"--port", "0", "--max-connections", "-1"}, "bad value '-1' for --max-connections"},
        {{"--port", "0", "--max-connections-per-address", "0"}, "bad value '0' for --max-connections-per-address"},
        {{"--port", "0", "--verbose", "yes"}, "unknown option --verbose"},
        {{"--port", "0", "--max-queued-bytes", "100"}, "bad value '100' for --max-queued-bytes"},
        {{"--port", "0", "--threads", "0"}, "bad value '0' for --threads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const ServerProcess::Outcome outcome = ServerProcess::Run(c.args);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_NE(outcome.errors.find(c.reason), std::string::npos) << outcome.errors;
        EXPECT_NE(outcome.errors.find("usage: quiz-server --port N"), std::string::npos);
    }
}

TEST(ServerCommandLine, HelpPrintsTheUsageAndExitsWithZero) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--port", "0", "--help"}}) {
        const ServerProcess::Outcome outcome = ServerProcess::Run(args);
        EXPECT_EQ(outcome.exitCode, 0) << args.size() << " arguments";
        EXPECT_EQ(outcome.errors, "");
    }
}

TEST(ServerCommandLine, APortInUseIsAnError) {
    ServerProcess first;
    ASSERT_TRUE(first.Listening());
    const ServerProcess::Outcome second = ServerProcess::Run({"--port", std::to_string(first.Port())});
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.errors.find("cannot listen on 127.0.0.1:" + std::to_string(first.Port())), std::string::npos)
        << second.errors;
}

}  // namespace
