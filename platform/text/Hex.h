#pragma once
// Bytes as lowercase hex digits, and back.
#include <optional>
#include <string>
#include <string_view>

namespace text {

std::string Hex(std::string_view bytes);
// Nothing when `hex` is not an even number of lowercase hex digits.
std::optional<std::string> Unhex(std::string_view hex);

}  // namespace text
