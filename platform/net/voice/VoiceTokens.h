#pragma once
// The voice service's tokens: a room connection asks for one, its voice link presents it. A token binds what it
// is for (logging in, or connecting one channel), the room connection that asked, the room it was in and the
// display name or the channel into its signature (TokenSigner, a key of the voice service's own). It lives 90 s
// and serves once: a token that was presented is remembered until it expires, and refused when it comes again.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/TokenSigner.h"
#include "platform/net/UsedTokens.h"

namespace net {

class VoiceTokens {
public:
    using Clock = TokenSigner::Clock;
    static constexpr size_t kMinKeyBytes = TokenSigner::kMinKeyBytes;
    static constexpr std::chrono::seconds kLifetime{90};

    enum class Purpose { Login, Connect };
    struct Claims {
        Purpose purpose = Purpose::Login;
        std::string roomUserId;
        std::string roomName;
        std::string subject;  // the display name of a login, the channel of a connect
        friend bool operator==(const Claims&, const Claims&) = default;
    };

    // False, and the key unchanged, when it is shorter than kMinKeyBytes.
    bool UseKey(std::string key) { return signer_.UseKey(std::move(key)); }
    // Tokens issued from now on live this long (at most kLifetime; shorter for tests).
    void UseLifetime(std::chrono::milliseconds lifetime);

    std::string Issue(const Claims& claims, Clock::time_point now);
    // The claims of a well-signed token that has not expired and was never presented before; it is used up, even
    // when the caller then refuses what it claims.
    std::optional<Claims> Redeem(std::string_view token, Clock::time_point now);
    size_t Remembered() const { return used_.Size(); }  // presented tokens not yet expired

private:
    TokenSigner signer_;
    std::chrono::milliseconds lifetime_ = kLifetime;
    uint64_t issued_ = 0;  // makes every token unique
    UsedTokens used_;
};

}  // namespace net
