#pragma once
// Standard Base64 (RFC 4648 alphabet, '=' padding) for bytes kept in text settings.
#include <optional>
#include <string>
#include <string_view>

namespace text {

std::string EncodeBase64(std::string_view bytes);
// The bytes, or nullopt when the text is not padded Base64: a length that is not a multiple of four,
// a character outside the alphabet, or padding anywhere but at the end.
std::optional<std::string> DecodeBase64(std::string_view encoded);

}  // namespace text
