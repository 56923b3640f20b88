/*
 * Converts between bytes and Base64 by packing three bytes, or four 6-bit digits, into one 24-bit
 * group and shifting the other form out from the top.
 */
#include "platform/text/Base64.h"

#include <algorithm>
#include <cstdint>

namespace text {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, or -1.
int SextetOf(char c) {
    const size_t at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give 6 / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < count ? static_cast<uint8_t>(bytes[i + k]) : 0u);
        // `count` bytes need count + 1 digits. The single byte 'M' (0x4D) makes the group
        // 0x4D0000, whose first two sextets are 19 and 16, giving "TQ==".
        for (size_t k = 0; k < 4; ++k)
            out += k <= count ? kAlphabet[group >> (18 - 6 * k) & 0x3F] : '=';
    }
    return out;
}

std::optional<std::string> DecodeBase64(std::string_view encoded) {
    if (encoded.size() % 4 != 0) return std::nullopt;
    // Counts two '=' at most; a third is read as a digit and rejected, as in "T===".
    size_t padding = 0;
    while (padding < 2 && padding < encoded.size() && encoded[encoded.size() - 1 - padding] == '=') ++padding;
    std::string out;
    out.reserve(encoded.size() / 4 * 3);
    const size_t digits = encoded.size() - padding;
    for (size_t i = 0; i < encoded.size(); i += 4) {
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const size_t at = i + k;
            const int sextet = at < digits ? SextetOf(encoded[at]) : 0;
            if (sextet < 0) return std::nullopt;
            group = group << 6 | static_cast<uint32_t>(sextet);
        }
        // Only the last group can be short: "TQ==" has padding 2 and yields 3 - 2 = 1 byte.
        const size_t bytes = i + 4 <= digits ? 3 : 3 - padding;
        for (size_t k = 0; k < bytes; ++k) out += static_cast<char>(group >> (16 - 8 * k) & 0xFF);
    }
    return out;
}

}  // namespace text
