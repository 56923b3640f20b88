#pragma once
// Short-lived tokens that tie a chat link to a room connection: "<room user id>.<expiry ms>.<HMAC-SHA256 hex>",
// signed with a key that only the server holds (random at start unless one is given). A token says which room
// connection asked for it and until when; it is checked with a constant-time comparison.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace net {

class ChatTokens {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t kMinKeyBytes = 32;
    static constexpr std::chrono::seconds kLifetime{60};

    ChatTokens();  // a random key
    // False, and the key unchanged, when it is shorter than kMinKeyBytes.
    bool UseKey(std::string key);

    std::string Issue(const std::string& roomUserId, Clock::time_point now) const;
    // The room user id of a well-signed token that has not expired.
    std::optional<std::string> Verify(std::string_view token, Clock::time_point now) const;

private:
    std::string Sign(std::string_view payload) const;

    std::string key_;
};

}  // namespace net
