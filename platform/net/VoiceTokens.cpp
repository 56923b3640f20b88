/*
 * Turns claims into a signed, single-use text and back. Issue joins the claims and a serial with
 * dots, hex-encodes the free texts and has signer_ sign the result with its expiry. Redeem opens
 * the token, records its signature in used_ and only then splits and decodes the payload, so both
 * must agree on the five parts and their order.
 */
#include "platform/net/VoiceTokens.h"

#include <algorithm>
#include <vector>

namespace net {
namespace {

// The payload: "<purpose>.<room user id>.<hex of the room name>.<hex of the subject>.<serial>". Room user ids
// hold no '.'; the texts are written as hex so that any of their characters reads back unambiguously.
constexpr std::string_view kPurposeNames[] = {"login", "connect"};

std::string Hex(std::string_view text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(text.size() * 2);
    // Unsigned, because a negative char would make c >> 4 a negative index.
    for (const unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

// Takes lower-case digits only, as Hex writes them: "5f" gives 5 * 16 + 15 = 95, '_'. Empty input
// is valid and gives an empty text.
std::optional<std::string> Unhex(std::string_view hex) {
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        return -1;
    };
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string text;
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        text += static_cast<char>(high * 16 + low);
    }
    return text;
}

// The parts are views into text, which must outlive them. Empty parts are kept, so "a..b" gives
// three.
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

// Zero or a negative lifetime becomes 1 ms.
void VoiceTokens::UseLifetime(std::chrono::milliseconds lifetime) {
    lifetime_ = std::clamp<std::chrono::milliseconds>(lifetime, std::chrono::milliseconds(1), kLifetime);
}

std::string VoiceTokens::Issue(const Claims& claims, Clock::time_point now) {
    const std::string payload = std::string(kPurposeNames[static_cast<int>(claims.purpose)]) + "." +
                                claims.roomUserId + "." + Hex(claims.roomName) + "." + Hex(claims.subject) + "." +
                                std::to_string(++issued_);
    return signer_.Issue(payload, now + lifetime_);
}

std::optional<VoiceTokens::Claims> VoiceTokens::Redeem(std::string_view token, Clock::time_point now) {
    std::erase_if(used_, [&](const auto& entry) { return entry.second <= now; });
    const std::optional<TokenSigner::Opened> opened = signer_.Open(token, now);
    // The signature is recorded before the payload is read, so a token whose payload is refused
    // below is spent too.
    if (!opened || !used_.emplace(opened->signature, opened->expiry).second) return std::nullopt;
    const std::vector<std::string_view> parts = Split(opened->payload);
    if (parts.size() != 5) return std::nullopt;
    // The position found is the Purpose value, so kPurposeNames must keep the enum's order:
    // "connect" at 1 is Purpose::Connect.
    const auto purpose = std::find(std::begin(kPurposeNames), std::end(kPurposeNames), parts[0]);
    std::optional<std::string> roomName = Unhex(parts[2]), subject = Unhex(parts[3]);
    if (purpose == std::end(kPurposeNames) || !roomName || !subject) return std::nullopt;
    return Claims{static_cast<Purpose>(purpose - std::begin(kPurposeNames)), std::string(parts[1]),
                  std::move(*roomName), std::move(*subject)};
}

}  // namespace net
