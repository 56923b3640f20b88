// quiz-server under floods from raw clients that write as fast as they can: what the server holds for them stays
// bounded, they are dropped or slowed, and the other clients are served meanwhile. Memory is read from the
// server's /proc status; the bounds are loose enough for a loaded machine and a sanitizer build, far below what
// an unbounded queue reaches.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/server/ServerProcess.h"
#include "tests/server/WireClient.h"

namespace {

using servertest::ServerProcess;
using servertest::WireClient;
using Clock = std::chrono::steady_clock;

constexpr long kMiB = 1024;  // in KiB, as the server's status gives memory

// `frame` repeated to about `bytes`.
std::string Repeated(const std::string& frame, size_t bytes) {
    std::string all;
    all.reserve(bytes + frame.size());
    while (all.size() < bytes) all += frame;
    return all;
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(PingFlood, AClientThatPingsAndReadsNothingIsDroppedBeforeTheServerGrows) {
    ServerProcess server({"--max-queued-bytes", "65536"});
    ASSERT_TRUE(server.Listening()) << server.Log();
    WireClient flooder(server.Port(), 4096);
    ASSERT_TRUE(flooder.Open());
    const long before = server.PeakMemoryKiB();
    // Empty pings, each answered with a pong that cannot leave: only the queue bound can stop the growth.
    const std::string pings = Repeated(WireClient::Frame(WireClient::kPing, ""), 512 * 1024);
    constexpr long kGrowthBound = 96 * kMiB;
    bool dropped = false;
    while (!dropped && server.PeakMemoryKiB() - before < 4 * kGrowthBound) dropped = !flooder.Write(pings);
    EXPECT_TRUE(dropped) << "still served at " << server.PeakMemoryKiB() / kMiB << " MiB";
    EXPECT_TRUE(WaitFor([&] { return server.LogCount("the peer does not read what it is sent") == 1; }))
        << server.Log();
    EXPECT_LT(server.PeakMemoryKiB() - before, kGrowthBound);
}

}  // namespace
