#pragma once
// Texts from outside (a server's error text, a request's failure) made fit for a status label or a
// popup: plain text of printable code points and line breaks, cut whole code points at a length cap.
#include <cstddef>
#include <string>
#include <string_view>

namespace content {

inline constexpr size_t kStatusTextMaxCodePoints = 200;

std::string PlainStatusText(std::string_view text, size_t maxCodePoints = kStatusTextMaxCodePoints);

}  // namespace content
