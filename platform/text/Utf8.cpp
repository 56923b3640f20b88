/*
 * Decodes and encodes UTF-8 one code point at a time. Decoding, counting, cutting and trimming all
 * step through the text with NextCodePoint, so damaged bytes are treated alike in each. No state
 * is kept between calls: the byte position carries the progress.
 */
#include "platform/text/Utf8.h"

namespace text {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the sequence a lead byte starts, or 0 when it cannot start one.
size_t SequenceLength(unsigned char lead) {
    // Leads 0xC0 and 0xC1 could only begin overlong forms of ASCII, and 0xF5 and up would pass
    // U+10FFFF, so they give 0 just as a continuation byte does.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const size_t length = SequenceLength(lead);
    if (length == 1) {
        ++pos;
        return lead;
    }
    if (length == 0 || pos + length > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    // Keeps the payload bits of the lead. For length 3 the mask is 0x0F, so E2 82 AC builds 0x2,
    // then 0x82, then 0x20AC.
    char32_t codePoint = lead & (0xFF >> (length + 1));
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if (!IsContinuation(byte)) {
            // Skipping one byte, not the whole length, keeps a good character after a cut
            // sequence: E2 82 41 reads as U+FFFD, U+FFFD, 'A'.
            ++pos;
            return kReplacementCharacter;
        }
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Indexed by length. E0 80 80 decodes to 0, which is below 0x800, so it is refused as
    // overlong.
    constexpr char32_t smallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < smallestOfLength[length] || codePoint > 0x10FFFF || surrogate) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += length;
    return codePoint;
}

std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    // Each step consumes at least one byte, so the byte count is an upper bound.
    codePoints.reserve(text.size());
    for (size_t pos = 0; pos < text.size();) codePoints.push_back(NextCodePoint(text, pos));
    return codePoints;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementCharacter;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

size_t CodePointCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
    return count;
}

std::string_view FirstCodePoints(std::string_view text, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count && pos < text.size(); ++i) NextCodePoint(text, pos);
    // The result points into the caller's text and must not outlive it.
    return text.substr(0, pos);
}

void RemoveLastCodePoint(std::string& text) {
    // Walks from the front because stepping back over continuation bytes would also take a valid
    // character before stray ones: 'a' 80 loses only the 80.
    size_t lastStart = 0;
    for (size_t pos = 0; pos < text.size();) {
        lastStart = pos;
        NextCodePoint(text, pos);
    }
    text.erase(lastStart);
}

}  // namespace text
