/*
 * Decodes the text one code point at a time, drops control characters other than '\n', and
 * re-encodes the rest until the cap is reached.
 */
#include "content/StatusText.h"

#include "platform/text/Utf8.h"

namespace content {

std::string PlainStatusText(std::string_view text, size_t maxCodePoints) {
    std::string plain;
    size_t kept = 0;
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = text::NextCodePoint(text, pos);
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029;
        if (control && c != '\n') continue;
        // Tested only when another code point is ready to go in, so text of exactly the cap gets
        // no "…"; with a cap of 3, "abcd" becomes "abc…".
        if (kept == maxCodePoints) {
            plain += "…";
            break;
        }
        text::AppendUtf8(plain, c);
        ++kept;
    }
    return plain;
}

}  // namespace content
