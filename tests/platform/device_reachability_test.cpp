/*
 * Checks how an address text is cut down to its host and how that host decides the reachability
 * answer. The unforced cases use loopback and empty addresses, and a forced answer replaces the
 * computed one until it is cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/device/NetworkReachability.h"

namespace device {
namespace {

// Scheme, port, path and query are dropped, and an IPv6 host loses its brackets: "[::1]:4500"
// gives "::1".
TEST(DeviceReachability, HostOfEveryAddressForm) {
    const struct {
        const char* address;
        const char* host;
    } cases[] = {
        {"http://127.0.0.1:7001", "127.0.0.1"},
        {"https://content.example.org/api/v1/campaigns?gameId=q", "content.example.org"},
        {"127.0.0.1:7000", "127.0.0.1"},
        {"[::1]:4500", "::1"},
        {"http://[::1]:80/", "::1"},
        {"localhost", "localhost"},
        {"", ""},
        {"http://", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(NetworkReachability::HostOf(c.address), c.host) << c.address;
}

TEST(DeviceReachability, LoopbackIsReachableAndNoHostIsNot) {
    EXPECT_EQ(NetworkReachability::Of("http://127.0.0.1:7001"), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(NetworkReachability::Of("localhost:7000"), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(NetworkReachability::Of(""), Reachability::NotReachable);
    EXPECT_EQ(NetworkReachability::Of("http://"), Reachability::NotReachable);
}

TEST(DeviceReachability, AForcedAnswerHoldsUntilReset) {
    NetworkReachability::Force(Reachability::NotReachable);
    EXPECT_EQ(NetworkReachability::Of("http://127.0.0.1:7001"), Reachability::NotReachable);
    // The forced answer outlives the call that set it, so it is cleared here; otherwise later
    // tests in this process would get it too.
    NetworkReachability::Force(std::nullopt);
    EXPECT_EQ(NetworkReachability::Of("http://127.0.0.1:7001"), Reachability::ReachableViaLocalAreaNetwork);
}

}  // namespace
}  // namespace device
