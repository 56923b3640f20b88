/*
 * Issues signed chat tokens and redeems each at most once, using a signer and a record of used
 * signatures.
 */
#include "platform/net/chat/ChatTokens.h"

namespace net {

std::string ChatTokens::Issue(const std::string& roomUserId, Clock::time_point now) {
    return signer_.Issue(roomUserId + "." + std::to_string(++issued_), now + kLifetime);
}

std::optional<std::string> ChatTokens::Redeem(std::string_view token, Clock::time_point now) {
    const std::optional<TokenSigner::Opened> opened = signer_.Open(token, now);
    // Open comes first, so a token it rejects is never recorded as used.
    if (!opened || !used_.Use(opened->signature, opened->expiry, now)) return std::nullopt;
    // The last dot, since the id may contain dots: "a.b.7" yields "a.b".
    const size_t serialAt = opened->payload.rfind('.');
    if (serialAt == std::string::npos) return std::nullopt;
    return opened->payload.substr(0, serialAt);
}

}  // namespace net
