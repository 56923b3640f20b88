// quiz-server under floods from raw clients that write as fast as they can: what the server holds for them stays
// bounded, they are dropped or slowed, and the other clients are served meanwhile. Memory is read from the
// server's /proc status; the bounds are loose enough for a loaded machine and a sanitizer build, far below what
// an unbounded queue reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "tests/server/ServerProcess.h"
#include "tests/server/WireClient.h"

namespace {

using servertest::ServerProcess;
using servertest::WaitFor;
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

// Starts the server with AddressSanitizer's quarantine of freed memory kept small (where it is built with it),
// so that its memory shows what it holds, not what it freed lately.
std::unique_ptr<ServerProcess> MeasuredServer(const std::vector<std::string>& args) {
    const char* given = std::getenv("ASAN_OPTIONS");
    const std::string before = given ? given : "";
    ::setenv("ASAN_OPTIONS", (before + ":quarantine_size_mb=8").c_str(), 1);
    auto server = std::make_unique<ServerProcess>(args);
    if (given) ::setenv("ASAN_OPTIONS", before.c_str(), 1);
    else ::unsetenv("ASAN_OPTIONS");
    return server;
}

TEST(PingFlood, AClientThatPingsAndReadsNothingIsDroppedBeforeTheServerGrows) {
    const std::unique_ptr<ServerProcess> measured = MeasuredServer({"--max-queued-bytes", "65536"});
    ServerProcess& server = *measured;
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

// A client of its own, in room `room` once it is made.
std::unique_ptr<WireClient> InRoom(uint16_t port, const std::string& room, const std::string& nickName) {
    auto client = std::make_unique<WireClient>(port);
    if (!client->Open() || !client->SendText(WireClient::kHello) ||
        !client->SendText(WireClient::JoinOrCreate(room, nickName)) || !client->ReadUntil(R"({"type":"roomEntered")"))
        ADD_FAILURE() << nickName << " did not get into " << room;
    return client;
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Twelve clients, each alone in its room, send empty calls as fast as they can, on a server whose rooms run on
// one of four threads. Meanwhile a pair in a room of its own relays a timed call every few milliseconds, and a
// new client says hello.
TEST(CallFlood, FloodersAloneInTheirRoomsNeitherStallAnotherRoomNorGrowTheServer) {
    constexpr int kFlooders = 12;
    const std::unique_ptr<ServerProcess> measured = MeasuredServer({"--threads", "4"});
    ServerProcess& server = *measured;
    ASSERT_TRUE(server.Listening()) << server.Log();
    std::unique_ptr<WireClient> ann = InRoom(server.Port(), "Pair", "Ann");
    std::unique_ptr<WireClient> bea = InRoom(server.Port(), "Pair", "Bea");
    ASSERT_TRUE(ann->ReadUntil(R"({"type":"playerEntered")"));
    std::vector<std::unique_ptr<WireClient>> flooders;
    for (int i = 0; i < kFlooders; ++i)
        flooders.push_back(InRoom(server.Port(), "Flood_" + std::to_string(i), "F" + std::to_string(i)));
    const long before = server.PeakMemoryKiB();

    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const std::string call = R"({"type":"sendRpc","viewId":1,"method":"F","args":[],"target":"others"})";
    const std::string calls = Repeated(WireClient::Frame(WireClient::kText, call), 64 * 1024);
    for (auto& flooder : flooders)
        threads.emplace_back([&stop, &calls, &flooder] {
            while (!stop && flooder->Write(calls)) {
            }
        });
    // Bea times each call of Ann's from the moment Ann sent it, its argument, until Ann leaves.
    std::vector<double> delaysMs;
    std::atomic<bool> annLeft{false};
    threads.emplace_back([&bea, &delaysMs, &annLeft] {
        const std::string argument = R"("args":[")";
        for (std::optional<std::string> text = bea->Read(); text; text = bea->Read()) {
            if (text->starts_with(R"({"type":"playerLeft")")) return annLeft.store(true);
            const size_t at = text->find(argument);
            if (at == std::string::npos) continue;
            const Clock::time_point sent{Clock::duration(std::stoll(text->substr(at + argument.size())))};
            delaysMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the flood under way
    const Clock::time_point flood = Clock::now();
    std::optional<double> welcomeMs;
    while (MillisecondsSince(flood) < 3000) {
        const std::string now = std::to_string(Clock::now().time_since_epoch().count());
        ann->SendText(R"({"type":"sendRpc","viewId":1,"method":"Timed","args":[")" + now + R"("],"target":"others"})");
        if (!welcomeMs && MillisecondsSince(flood) > 1000) {
            const Clock::time_point hello = Clock::now();
            WireClient newcomer(server.Port());
            if (newcomer.SendText(WireClient::kHello) && newcomer.ReadUntil(R"({"type":"welcome")"))
                welcomeMs = MillisecondsSince(hello);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const long grownKiB = server.PeakMemoryKiB() - before;
    stop = true;
    for (auto& flooder : flooders) flooder->Shutdown();
    ann->SendText(R"({"type":"leaveRoom"})");  // Bea sees Ann leave once every call of hers came
    const bool allCame = WaitFor([&] { return annLeft.load(); });
    bea->Shutdown();
    for (std::thread& thread : threads) thread.join();
    ASSERT_TRUE(allCame) << server.Log();

    // Generous bounds: a stalled room waits seconds, and an unbounded backlog takes gigabytes.
    ASSERT_GT(delaysMs.size(), 100u);
    const double p99 = Percentile(delaysMs, 0.99);
    EXPECT_LT(p99, 250) << "median " << Percentile(delaysMs, 0.5) << " ms";
    ASSERT_TRUE(welcomeMs) << "no welcome for the newcomer";
    EXPECT_LT(*welcomeMs, 1000);
    EXPECT_LT(grownKiB, 64 * kMiB);
}

}  // namespace
