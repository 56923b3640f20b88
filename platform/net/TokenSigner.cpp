/*
 * Issues and opens tokens that carry their own payload and expiry, so nothing is stored per token.
 * Issue signs the payload together with the expiry, and Open recomputes that signature before it
 * reads either of them. Both use the one key_, so replacing it makes Open refuse the tokens issued
 * before.
 */
#include "platform/net/TokenSigner.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace net {

TokenSigner::TokenSigner() : key_(kMinKeyBytes, '\0') {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key_.data()), static_cast<int>(key_.size())) != 1)
        throw std::runtime_error("no random bytes for a token key");
}

bool TokenSigner::UseKey(std::string key) {
    if (key.size() < kMinKeyBytes) return false;
    key_ = std::move(key);
    return true;
}

std::string TokenSigner::Issue(std::string_view payload, Clock::time_point expiry) const {
    // Cut to whole milliseconds, so a token can end just under 1 ms before the time passed in.
    const auto expiryMs = std::chrono::duration_cast<std::chrono::milliseconds>(expiry.time_since_epoch());
    const std::string signedPart = std::string(payload) + "." + std::to_string(expiryMs.count());
    return signedPart + "." + Sign(signedPart);
}

std::optional<TokenSigner::Opened> TokenSigner::Open(std::string_view token, Clock::time_point now) const {
    // Searching from the end lets the payload contain dots: "a.b.5000.<hex>" splits into the
    // signature, the expiry 5000 and the payload "a.b".
    const size_t signatureAt = token.rfind('.');
    if (signatureAt == std::string_view::npos) return std::nullopt;
    const std::string_view signedPart = token.substr(0, signatureAt);
    const std::string expected = Sign(signedPart);
    const std::string_view signature = token.substr(signatureAt + 1);
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes must be equal
    // first.
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const size_t expiryAt = signedPart.rfind('.');
    if (expiryAt == std::string_view::npos) return std::nullopt;
    long long expiryMs = 0;
    const std::string_view expiry = signedPart.substr(expiryAt + 1);
    const auto [end, error] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expiryMs);
    if (error != std::errc() || end != expiry.data() + expiry.size()) return std::nullopt;
    const Clock::time_point expiresAt{std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(expiryMs))};
    if (now >= expiresAt) return std::nullopt;
    return Opened{std::string(signedPart.substr(0, expiryAt)), std::string(signature), expiresAt};
}

std::string TokenSigner::Sign(std::string_view payload) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), bytes, payload.size(), digest, &length);
    std::string hex(length * 2, '0');
    // Each call writes two digits and a zero. The next byte's digits overwrite that zero, and the
    // last one falls on the string's own terminator.
    for (unsigned int i = 0; i < length; ++i) std::snprintf(&hex[i * 2], 3, "%02x", digest[i]);
    return hex;
}

}  // namespace net
