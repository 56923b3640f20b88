// quiz-server's log under raw clients that try to fill it or to forge lines in it: each cause a client can
// trigger is written a few times, then counted into one summary line when the client goes; the strings it chose
// are cut and escaped, so that no line of its choosing appears.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/server/ServerProcess.h"
#include "tests/server/WireClient.h"

namespace {

using servertest::ServerProcess;
using servertest::WaitFor;
using servertest::WireClient;

// The lines of the server's log that start with `start`.
int LinesStarting(const ServerProcess& server, const std::string& start) {
    std::istringstream log(server.Log());
    int count = 0;
    for (std::string line; std::getline(log, line);) count += line.starts_with(start);
    return count;
}

class ServerLog : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Listening()) << server.Log(); }
    ServerProcess server;
};

TEST_F(ServerLog, AFloodOfFaultsWritesAFewLinesPerCauseAndOneSummary) {
    constexpr int kEach = 1000;
    WireClient raw(server.Port());
    ASSERT_TRUE(raw.SendText(WireClient::kHello));
    ASSERT_TRUE(raw.ReadUntil(R"({"type":"welcome")"));
    std::string flood;
    for (int i = 0; i < kEach; ++i) {
        flood += WireClient::Frame(WireClient::kText, "not JSON " + std::to_string(i));
        flood += WireClient::Frame(WireClient::kText,
                                   R"({"type":"sendRpc","viewId":1,"method":"M","args":[],"target":"others"})");
    }
    ASSERT_TRUE(raw.Write(flood));
    raw.Shutdown();
    ASSERT_TRUE(WaitFor([&] { return server.LogCount("more lines it caused were not logged") == 1; })) << server.Log();
    EXPECT_EQ(server.LogCount("a malformed message was dropped"), 5);
    EXPECT_EQ(server.LogCount("outside a room dropped"), 5);
    EXPECT_EQ(server.LogCount(": 1990 more lines it caused were not logged (malformed message 995, call outside a "
                              "room 995)"),
              1)
        << server.Log();
    EXPECT_LT(server.Log().size(), 4096u);
}

TEST_F(ServerLog, AChatSubscribeNamingThousandsOfForeignChannelsWritesAFewRefusals) {
    WireClient member(server.Port());
    ASSERT_TRUE(member.SendText(WireClient::kHello));
    ASSERT_TRUE(member.SendText(WireClient::JoinOrCreate("Quiz_1", "Eve")));
    ASSERT_TRUE(member.SendText(R"({"type":"requestChatToken"})"));
    std::optional<std::string> text;
    const std::string prefix = R"({"type":"tokenForChat","token":")";
    while ((text = member.Read()) && !text->starts_with(prefix)) {
    }
    ASSERT_TRUE(text);
    const std::string token = text->substr(prefix.size(), text->size() - prefix.size() - 2);
    WireClient chat(server.Port());
    ASSERT_TRUE(chat.SendText(R"({"type":"chatConnect","appId":"quiz","appVersion":"1","userId":"Eve","token":")" +
                              token + R"("})"));
    ASSERT_TRUE(chat.ReadUntil(R"({"type":"chatConnected"})"));
    std::string channels;
    for (int i = 0; i < 5000; ++i) channels += (i ? ",\"Other_" : "\"Other_") + std::to_string(i) + "\"";
    ASSERT_TRUE(chat.SendText(R"({"type":"chatSubscribe","channels":[)" + channels + "]}"));
    ASSERT_TRUE(chat.ReadUntil(R"({"type":"chatRefused")"));  // all its refusals went out with this one
    chat.Shutdown();
    ASSERT_TRUE(WaitFor([&] { return server.LogCount("more lines it caused were not logged") == 1; })) << server.Log();
    EXPECT_EQ(server.LogCount("Chat service: subscribe from Eve refused"), 5);
    EXPECT_EQ(server.LogCount(": 4995 more lines it caused were not logged (chat refusal 4995)"), 1) << server.Log();
}

// Each string a client chooses that reaches a log line, given a newline that starts a forged line and an escape
// sequence. None starts a line; each is logged escaped, and a long one is cut.
TEST_F(ServerLog, ClientStringsAreEscapedAndCutSoNoLineIsForged) {
    const std::string forged = "x\nFORGED-1 connection 7 from 10.9.9.9:1 opened\x1b[2J";
    const std::string escaped = "x\\nFORGED-1 connection 7 from 10.9.9.9:1 opened\\x1b[2J";
    const struct {
        const char* where;
        std::function<std::string()> frames;  // what the client sends after its hello
    } cases[] = {
        {"close reason", [&] { return WireClient::Frame(WireClient::kClose, "\x03\xe8" + forged); }},
        {"call method outside a room",
         [&] {
             return WireClient::Frame(WireClient::kText, R"({"type":"sendRpc","viewId":1,"method":"x\nFORGED-1 )"
                                                         R"(connection 7 from 10.9.9.9:1 opened\u001b[2J","args":[],)"
                                                         R"("target":"others"})") +
                    WireClient::Frame(WireClient::kText, R"({"type":"joinLobby"})");  // answered after it
         }},
        // Within the bound of a room name (longer ones are refused unlogged), longer than a logged string.
        {"room name", [&] {
             return WireClient::Frame(WireClient::kText,
                                      WireClient::JoinOrCreate(R"(x\nFORGED-1 connection 7 from 10.9.9.9:1 opened)"
                                                               R"(\u001b[2J)" + std::string(60, 'n'),
                                                               "Eve"));
         }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const int before = server.LogCount(escaped);
        WireClient raw(server.Port());
        ASSERT_TRUE(raw.SendText(WireClient::kHello));
        ASSERT_TRUE(raw.Write(c.frames()));
        raw.Read();  // the server's answer, or its close
        raw.Shutdown();
        ASSERT_TRUE(WaitFor([&] { return server.LogCount(escaped) > before; })) << server.Log();
        EXPECT_EQ(LinesStarting(server, "FORGED"), 0) << server.Log();
        EXPECT_EQ(server.LogCount("\x1b"), 0);
        EXPECT_EQ(server.LogCount(std::string(40, 'n')), 0) << "a long string is cut";
    }
}

}  // namespace
