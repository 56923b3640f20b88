#pragma once
// Decoders for what a mail client sends: base64 (login and attachments), quoted-printable (text parts) and
// RFC 2047 encoded words (header texts). Used by the local SMTP server and by tests reading its mail.
#include <string>
#include <string_view>

namespace testsupport {

std::string DecodeBase64(std::string_view text);  // whitespace is skipped
std::string DecodeQuotedPrintable(std::string_view text);
// "=?UTF-8?B?...?= =?UTF-8?B?...?=" and plain text mixed; whitespace between two encoded words is dropped.
std::string DecodeHeaderWords(std::string_view text);

}  // namespace testsupport
