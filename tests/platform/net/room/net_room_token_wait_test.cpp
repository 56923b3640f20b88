// The wait for a token asked for on the room connection: it ends when one came, when the room connection went,
// or when nothing came within its limit.
#include <gtest/gtest.h>

#include "platform/net/RoomTokenWait.h"

namespace {

using net::RoomTokenWait;
using Outcome = RoomTokenWait::Outcome;

struct WaitCase {
    const char* label;
    uint64_t tokensNow;  // 3 before the request
    bool roomConnected;
    std::chrono::milliseconds waited;
    Outcome outcome;
};

TEST(RoomTokenWait, EndsWhenATokenCameTheRoomWentOrTheLimitPassed) {
    const WaitCase cases[] = {
        {"nothing yet", 3, true, std::chrono::seconds(9), Outcome::Waiting},
        {"at the limit", 3, true, RoomTokenWait::kLimit, Outcome::Waiting},
        {"past the limit", 3, true, RoomTokenWait::kLimit + std::chrono::milliseconds(1), Outcome::TimedOut},
        {"a token came", 4, true, std::chrono::seconds(1), Outcome::Arrived},
        {"a token came late, before the check", 4, true, std::chrono::seconds(30), Outcome::Arrived},
        {"the room went", 3, false, std::chrono::seconds(1), Outcome::RoomLost},
    };
    for (const WaitCase& c : cases) {
        RoomTokenWait::Clock::time_point now{std::chrono::hours(1)};
        RoomTokenWait wait([&now] { return now; });
        wait.Start(3);
        now += c.waited;
        EXPECT_EQ(wait.Check(c.tokensNow, c.roomConnected), c.outcome) << c.label;
        EXPECT_EQ(wait.IsWaiting(), c.outcome == Outcome::Waiting) << c.label;
    }
}

}  // namespace
