/*
 * Decodes the text one code point at a time and re-encodes those that are not controls, until the
 * limit is reached.
 */
#include "platform/text/PlainText.h"

#include "platform/text/Utf8.h"

namespace text {
namespace {

// Tabs and line breaks are controls too, so they are removed.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

}  // namespace

std::string PlainText(std::string_view text, size_t maxCodePoints) {
    std::string plain;
    size_t kept = 0;
    for (size_t pos = 0; pos < text.size() && kept < maxCodePoints;) {
        const char32_t c = NextCodePoint(text, pos);
        if (IsControl(c)) continue;
        AppendUtf8(plain, c);
        ++kept;
    }
    return plain;
}

}  // namespace text
