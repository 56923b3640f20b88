/*
 * Remembers presented signatures in a set and queues pointers to them by expiry, erasing through
 * the pointer before popping it.
 */
#include "platform/net/UsedTokens.h"

namespace net {

bool UsedTokens::Use(const std::string& signature, Clock::time_point expiry, Clock::time_point now) {
    while (!byExpiry_.empty() && byExpiry_.top().first <= now) {
        signatures_.erase(*byExpiry_.top().second);
        byExpiry_.pop();
    }
    const auto [kept, fresh] = signatures_.insert(signature);
    if (fresh) byExpiry_.emplace(expiry, &*kept);
    return fresh;
}

}  // namespace net
