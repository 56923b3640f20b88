#include "platform/net/ChatTokens.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <charconv>
#include <cstdio>
#include <stdexcept>

namespace net {

ChatTokens::ChatTokens() : key_(kMinKeyBytes, '\0') {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key_.data()), static_cast<int>(key_.size())) != 1)
        throw std::runtime_error("no random bytes for the chat token key");
}

bool ChatTokens::UseKey(std::string key) {
    if (key.size() < kMinKeyBytes) return false;
    key_ = std::move(key);
    return true;
}

std::string ChatTokens::Issue(const std::string& roomUserId, Clock::time_point now) const {
    const auto expiry = std::chrono::duration_cast<std::chrono::milliseconds>((now + kLifetime).time_since_epoch());
    const std::string payload = roomUserId + "." + std::to_string(expiry.count());
    return payload + "." + Sign(payload);
}

std::optional<std::string> ChatTokens::Verify(std::string_view token, Clock::time_point now) const {
    const size_t signatureAt = token.rfind('.');
    if (signatureAt == std::string_view::npos) return std::nullopt;
    const std::string_view payload = token.substr(0, signatureAt);
    const std::string expected = Sign(payload);
    const std::string_view signature = token.substr(signatureAt + 1);
    if (signature.size() != expected.size() || CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    const size_t expiryAt = payload.rfind('.');
    if (expiryAt == std::string_view::npos) return std::nullopt;
    long long expiryMs = 0;
    const std::string_view expiry = payload.substr(expiryAt + 1);
    const auto [end, error] = std::from_chars(expiry.data(), expiry.data() + expiry.size(), expiryMs);
    if (error != std::errc() || end != expiry.data() + expiry.size()) return std::nullopt;
    if (std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() >= expiryMs)
        return std::nullopt;
    return std::string(payload.substr(0, expiryAt));
}

std::string ChatTokens::Sign(std::string_view payload) const {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(payload.data());
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()), bytes, payload.size(), digest, &length);
    std::string hex(length * 2, '0');
    for (unsigned int i = 0; i < length; ++i) std::snprintf(&hex[i * 2], 3, "%02x", digest[i]);
    return hex;
}

}  // namespace net
