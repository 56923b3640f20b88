#pragma once
// Short-lived tokens that tie a chat link to a room connection: "<room user id>.<expiry ms>.<HMAC-SHA256 hex>"
// (TokenSigner). A token says which room connection asked for it and until when.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/TokenSigner.h"

namespace net {

class ChatTokens {
public:
    using Clock = TokenSigner::Clock;
    static constexpr size_t kMinKeyBytes = TokenSigner::kMinKeyBytes;
    static constexpr std::chrono::seconds kLifetime{60};

    // False, and the key unchanged, when it is shorter than kMinKeyBytes.
    bool UseKey(std::string key) { return signer_.UseKey(std::move(key)); }

    std::string Issue(const std::string& roomUserId, Clock::time_point now) const;
    // The room user id of a well-signed token that has not expired.
    std::optional<std::string> Verify(std::string_view token, Clock::time_point now) const;

private:
    TokenSigner signer_;
};

}  // namespace net
