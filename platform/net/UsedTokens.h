#pragma once
// The signatures of single-use tokens that were presented, each kept until its token expires, so that one
// presented again before then is refused and one that expired is forgotten. Checking a token costs a hash lookup;
// forgetting the expired ones, oldest first, a logarithm of how many are kept.
#include <cstddef>
#include <functional>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/net/TokenSigner.h"

namespace net {

class UsedTokens {
public:
    using Clock = TokenSigner::Clock;

    // False when `signature` was used before; else it is kept until `expiry`. Those expired at `now` go first.
    bool Use(const std::string& signature, Clock::time_point expiry, Clock::time_point now);
    size_t Size() const { return signatures_.size(); }

private:
    using Expiry = std::pair<Clock::time_point, const std::string*>;  // points into signatures_, whose nodes stay

    std::unordered_set<std::string> signatures_;
    std::priority_queue<Expiry, std::vector<Expiry>, std::greater<>> byExpiry_;  // the soonest on top
};

}  // namespace net
