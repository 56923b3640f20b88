#pragma once
// Short-lived tokens signed with a key that only the server holds (random at start unless one is given):
// "<payload>.<expiry ms>.<HMAC-SHA256 hex>". The payload says what the token is for, the expiry until when; the
// signature is checked with a constant-time comparison. The chat and the voice tokens are made by one of these.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace net {

class TokenSigner {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kMinKeyBytes = 32;

    TokenSigner();  // a random key
    // False, and the key unchanged, when it is shorter than kMinKeyBytes.
    bool UseKey(std::string key);

    std::string Issue(std::string_view payload, Clock::time_point expiry) const;
    struct Opened {
        std::string payload;
        std::string signature;
        Clock::time_point expiry;
    };
    // The payload of a well-signed token that has not expired at `now`.
    std::optional<Opened> Open(std::string_view token, Clock::time_point now) const;

private:
    std::string Sign(std::string_view payload) const;

    std::string key_;
};

}  // namespace net
