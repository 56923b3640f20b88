/*
 * Signs a room user id with an expiry of `now` plus 60 seconds and reads it back; a token the
 * signer won't open gives nullopt.
 */
#include "platform/net/ChatTokens.h"

namespace net {

std::string ChatTokens::Issue(const std::string& roomUserId, Clock::time_point now) const {
    return signer_.Issue(roomUserId, now + kLifetime);
}

std::optional<std::string> ChatTokens::Verify(std::string_view token, Clock::time_point now) const {
    std::optional<TokenSigner::Opened> opened = signer_.Open(token, now);
    if (!opened) return std::nullopt;
    return std::move(opened->payload);
}

}  // namespace net
