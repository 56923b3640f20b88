/*
 * Issues signed voice tokens and redeems each at most once. Issue packs the claims into a dotted
 * payload for the signer; Redeem opens it, marks the token used and unpacks the same five parts.
 */
#include "platform/net/voice/VoiceTokens.h"

#include <algorithm>
#include <vector>

#include "platform/text/Hex.h"

namespace net {
namespace {

// The payload: "<purpose>.<room user id>.<hex of the room name>.<hex of the subject>.<serial>". Room user ids
// hold no '.'; the texts are written as hex so that any of their characters reads back unambiguously.
constexpr std::string_view kPurposeNames[] = {"login", "connect"};

// Empty parts are kept, so "a..b" gives three. The views point into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t dot = text.find('.', start);
        parts.push_back(text.substr(start, dot - start));
        if (dot == std::string_view::npos) return parts;
        start = dot + 1;
    }
}

}  // namespace

void VoiceTokens::UseLifetime(std::chrono::milliseconds lifetime) {
    // Zero or a negative lifetime becomes 1 ms.
    lifetime_ = std::clamp<std::chrono::milliseconds>(lifetime, std::chrono::milliseconds(1), kLifetime);
}

std::string VoiceTokens::Issue(const Claims& claims, Clock::time_point now) {
    // The enum value indexes kPurposeNames, so both must keep the same order; Redeem relies on it
    // in reverse.
    const std::string payload = std::string(kPurposeNames[static_cast<int>(claims.purpose)]) + "." +
                                claims.roomUserId + "." + text::Hex(claims.roomName) + "." + text::Hex(claims.subject) + "." +
                                std::to_string(++issued_);
    return signer_.Issue(payload, now + lifetime_);
}

std::optional<VoiceTokens::Claims> VoiceTokens::Redeem(std::string_view token, Clock::time_point now) {
    const std::optional<TokenSigner::Opened> opened = signer_.Open(token, now);
    // Use comes after Open, so only a token that opened is remembered, and before parsing, so it
    // is spent even if its payload is then rejected.
    if (!opened || !used_.Use(opened->signature, opened->expiry, now)) return std::nullopt;
    const std::vector<std::string_view> parts = Split(opened->payload);
    if (parts.size() != 5) return std::nullopt;
    const auto purpose = std::find(std::begin(kPurposeNames), std::end(kPurposeNames), parts[0]);
    std::optional<std::string> roomName = text::Unhex(parts[2]), subject = text::Unhex(parts[3]);
    if (purpose == std::end(kPurposeNames) || !roomName || !subject) return std::nullopt;
    return Claims{static_cast<Purpose>(purpose - std::begin(kPurposeNames)), std::string(parts[1]),
                  std::move(*roomName), std::move(*subject)};
}

}  // namespace net
