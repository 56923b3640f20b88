#include "platform/net/websocket/WebSocketFrame.h"

#include <openssl/rand.h>

#include <algorithm>
#include <random>

namespace net::websocket_frame {

size_t WriteHeader(Header& header, Opcode opcode, size_t payloadBytes, const std::optional<MaskKey>& mask) {
    header[0] = 0x80 | static_cast<uint8_t>(opcode);  // final frame, no reserved bits
    const uint8_t masked = mask ? 0x80 : 0;
    size_t used = 2;
    if (payloadBytes < 126) {
        header[1] = masked | static_cast<uint8_t>(payloadBytes);
    } else if (payloadBytes <= 0xFFFF) {
        header[1] = masked | 126;
        header[2] = static_cast<uint8_t>(payloadBytes >> 8);
        header[3] = static_cast<uint8_t>(payloadBytes);
        used = 4;
    } else {
        header[1] = masked | 127;
        for (int i = 0; i < 8; ++i) header[2 + i] = static_cast<uint8_t>(uint64_t{payloadBytes} >> (56 - 8 * i));
        used = 10;
    }
    if (mask) {
        std::copy(mask->begin(), mask->end(), header.begin() + used);
        used += mask->size();
    }
    return used;
}

size_t HeaderBytes(size_t payloadBytes, bool masked) {
    const size_t length = payloadBytes < 126 ? 0 : payloadBytes <= 0xFFFF ? 2 : 8;
    return 2 + length + (masked ? std::tuple_size_v<MaskKey> : 0);
}

MaskKey NewMaskKey() {
    MaskKey mask;
    if (RAND_bytes(mask.data(), static_cast<int>(mask.size())) != 1) {
        static thread_local std::mt19937 fallback{std::random_device{}()};
        for (uint8_t& byte : mask) byte = static_cast<uint8_t>(fallback());
    }
    return mask;
}

void ApplyMask(char* data, size_t size, const MaskKey& mask, size_t offset) {
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<char>(data[i] ^ mask[(offset + i) % 4]);
}

std::string ClosePayload(uint16_t code, std::string_view reason) {
    std::string payload{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    payload += reason.substr(0, kMaxControlPayloadBytes - payload.size());
    return payload;
}

bool IsValidCloseCode(uint16_t code) {
    // 1004 is reserved; 1005, 1006 and 1015 only stand for a missing status locally; 3000-4999 are for
    // libraries and applications.
    return (code >= 1000 && code <= 1003) || (code >= 1007 && code <= 1014) || (code >= 3000 && code <= 4999);
}

}  // namespace net::websocket_frame
