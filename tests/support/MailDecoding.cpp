/*
 * Turns encoded mail text back into bytes, without converting between charsets. DecodeHeaderWords
 * walks a header text and leaves each encoded word to DecodeWordAt, which passes the payload to
 * the same base64 and quoted-printable decoders that bodies use. Malformed quoted-printable and
 * header words stay in the result as text, while malformed base64 becomes a fixed marker string.
 */
#include "tests/support/MailDecoding.h"

#include <openssl/evp.h>

#include <cctype>
#include <vector>

namespace testsupport {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// One "=?charset?B?text?=" starting at `at`: its decoded text and the position after it, or npos.
size_t DecodeWordAt(std::string_view text, size_t at, std::string& out) {
    if (text.substr(at, 2) != "=?") return std::string_view::npos;
    const size_t charsetEnd = text.find('?', at + 2);
    // The encoding must be a single character between two question marks.
    if (charsetEnd == std::string_view::npos || charsetEnd + 2 >= text.size() || text[charsetEnd + 2] != '?')
        return std::string_view::npos;
    // The search starts after the question mark that opens the payload; otherwise that mark and a
    // payload starting with "=41" would look like the closing "?=".
    const size_t end = text.find("?=", charsetEnd + 3);
    if (end == std::string_view::npos) return std::string_view::npos;
    const std::string_view payload = text.substr(charsetEnd + 3, end - charsetEnd - 3);
    const char encoding = static_cast<char>(std::toupper(static_cast<unsigned char>(text[charsetEnd + 1])));
    if (encoding == 'B') {
        out += DecodeBase64(payload);
    } else {
        std::string spaced(payload);
        // Done before decoding, so that a real underscore, sent as "=5F", is not turned into a
        // space.
        for (char& c : spaced)
            if (c == '_') c = ' ';
        out += DecodeQuotedPrintable(spaced);
    }
    return end + 2;
}

}  // namespace

std::string DecodeBase64(std::string_view text) {
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    // Four characters give three bytes; the extra three keep the buffer non-empty for empty text.
    std::vector<unsigned char> out(compact.size() / 4 * 3 + 3);
    const int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                       static_cast<int>(compact.size()));
    if (length < 0) return "<bad base64>";
    size_t padding = 0;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" yields length 3, and taking off 2
    // leaves the one real byte.
    for (size_t i = compact.size(); i > 0 && compact[i - 1] == '='; --i) ++padding;
    return std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(length) - padding);
}

std::string DecodeQuotedPrintable(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (text.substr(i + 1, 2) == "\r\n") {
            i += 2;  // soft line break
        } else if (i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "=C3" gives 12 * 16 + 3 = 195.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += '=';
        }
    }
    return out;
}

std::string DecodeHeaderWords(std::string_view text) {
    std::string out;
    std::string pendingSpace;  // kept only if no encoded word follows it
    bool afterWord = false;
    for (size_t i = 0; i < text.size();) {
        std::string word;
        const size_t next = DecodeWordAt(text, i, word);
        if (next != std::string_view::npos) {
            // afterWord stays true across whitespace, so a space before the first word is kept and
            // one between two words is lost.
            if (!afterWord) out += pendingSpace;
            pendingSpace.clear();
            out += word;
            afterWord = true;
            i = next;
        } else if (std::isspace(static_cast<unsigned char>(text[i]))) {
            pendingSpace += text[i++];
        } else {
            out += pendingSpace;
            pendingSpace.clear();
            out += text[i++];
            afterWord = false;
        }
    }
    return out + pendingSpace;
}

}  // namespace testsupport
