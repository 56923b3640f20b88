#pragma once
// Text from another device made safe to show and relay: control characters (C0, DEL, C1) removed and the length
// bounded by code points, never splitting one.
#include <cstddef>
#include <string>
#include <string_view>

namespace text {

std::string PlainText(std::string_view text, size_t maxCodePoints);

}  // namespace text
