#pragma once
// Short-lived, single-use tokens that tie a chat link to a room connection:
// "<room user id>.<serial>.<expiry ms>.<HMAC-SHA256 hex>" (TokenSigner). A token says which room connection asked
// for it and until when; the serial makes every token unique. A token that was presented is remembered until it
// expires and refused when it comes again.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/TokenSigner.h"
#include "platform/net/UsedTokens.h"

namespace net {

class ChatTokens {
public:
    using Clock = TokenSigner::Clock;
    static constexpr size_t kMinKeyBytes = TokenSigner::kMinKeyBytes;
    static constexpr std::chrono::seconds kLifetime{60};

    // False, and the key unchanged, when it is shorter than kMinKeyBytes.
    bool UseKey(std::string key) { return signer_.UseKey(std::move(key)); }

    std::string Issue(const std::string& roomUserId, Clock::time_point now);
    // The room user id of a well-signed token that has not expired and was never presented before; it is used up,
    // even when the caller then refuses the connect.
    std::optional<std::string> Redeem(std::string_view token, Clock::time_point now);
    size_t Remembered() const { return used_.Size(); }  // presented tokens not yet expired

private:
    TokenSigner signer_;
    uint64_t issued_ = 0;
    UsedTokens used_;
};

}  // namespace net
