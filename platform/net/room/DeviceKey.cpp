/*
 * Makes, checks and stores the key: a stored value that fails the form check is replaced by a new
 * one before it is returned.
 */
#include "platform/net/room/DeviceKey.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <stdexcept>

#include "platform/io/Prefs.h"
#include "platform/text/Hex.h"

namespace net {

bool IsDeviceKey(std::string_view key) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    };
    return key.size() >= kMinDeviceKeyLength && key.size() <= kMaxDeviceKeyLength &&
           std::all_of(key.begin(), key.end(), allowed);
}

bool SameDeviceKey(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must be found
    // equal first.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewDeviceKey() {
    unsigned char bytes[16];
    // RAND_bytes returns 1 on success; after any other result the buffer must not become a key.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("no random bytes for a device key");
    return text::Hex(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

std::string StoredDeviceKey() {
    std::string key = io::Prefs::GetString(kDeviceKeySetting);
    if (IsDeviceKey(key)) return key;
    key = NewDeviceKey();
    io::Prefs::SetString(kDeviceKeySetting, key);
    return key;
}

}  // namespace net
