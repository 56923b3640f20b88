#pragma once
// Checks a mail address before it reaches the mail server's envelope or a header line.
#include <string_view>

namespace net {

// One bare address "local@domain": a single '@' with text on both sides, a domain of dot-separated labels, and no
// space, control character (CR, LF), comma, angle bracket, quote, bracket, parenthesis, colon, semicolon or
// backslash, so it can neither name a second recipient nor start another line. At most 254 bytes.
bool IsValidMailAddress(std::string_view address);

}  // namespace net
