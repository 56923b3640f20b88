// The raw client of the server tests: a read the server never answers fails the test once the client's limit
// passed, instead of hanging it until the test runner's timeout, and a Shutdown from another thread still ends a
// read blocked in it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/server/ServerProcess.h"
#include "tests/server/WireClient.h"

namespace {

using servertest::WireClient;
using Clock = std::chrono::steady_clock;

class WireClientReads : public ::testing::Test {
protected:
    WireClientReads() : raw(server.Port()) {}
    void SetUp() override { ASSERT_TRUE(raw.Open()) << server.Log(); }

    servertest::ServerProcess server;
    WireClient raw;
};

// A message before Hello is dropped with a log line: the welcome waited for never comes.
TEST_F(WireClientReads, AWelcomeThatNeverComesFailsTheTestAtTheLimit) {
    raw.LimitReads(std::chrono::milliseconds(300));
    ASSERT_TRUE(raw.SendText(R"({"type":"joinLobby"})"));
    const Clock::time_point start = Clock::now();
    bool welcomed = true;
    EXPECT_NONFATAL_FAILURE(welcomed = raw.ReadUntil(R"({"type":"welcome")"),
                            R"(sent nothing within 300 ms while the client waited for a message starting with)");
    EXPECT_FALSE(welcomed);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    EXPECT_FALSE(raw.Read()) << "the connection is closed after the time ran out";
}

TEST_F(WireClientReads, AShutdownFromAnotherThreadEndsABlockedRead) {
    ASSERT_TRUE(raw.SendText(WireClient::kHello));
    ASSERT_TRUE(raw.ReadUntil(R"({"type":"welcome")"));
    std::optional<std::string> text = "unset";
    std::thread reader([&] { text = raw.Read(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the read under way, nothing to come
    const Clock::time_point shut = Clock::now();
    raw.Shutdown();
    reader.join();
    EXPECT_FALSE(text);
    EXPECT_LT(Clock::now() - shut, WireClient::kReadLimit / 2) << "ended by the shutdown, not by the limit";
}

}  // namespace
