/*
 * Turns a stream's floats into one space-separated text and back. A parsed stream is then consumed
 * through a read cursor, so values come out in the order they were written.
 */
#include "platform/net/room/RoomStream.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace net {

std::optional<RoomStream> RoomStream::Reading(const std::string& text) {
    std::vector<float> values;
    const char* at = text.c_str();
    while (*at) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        char* end = nullptr;
        errno = 0;
        const float value = std::strtof(at, &end);
        // strtof stops at the first character it cannot use, so "1.5x" is refused at the x. The
        // size test runs before the push: a 65th number refuses the whole text.
        if (end == at || (*end && *end != ' ') || values.size() == kMaxValues) return std::nullopt;
        values.push_back(value);
        at = end;
    }
    return RoomStream(false, std::move(values));
}

std::optional<float> RoomStream::ReceiveNext() {
    if (read_ == values_.size()) return std::nullopt;
    return values_[read_++];
}

std::string RoomStream::Text() const {
    std::string text;
    char number[32];
    for (float value : values_) {
        // Nine significant digits let every finite float parse back to the same value.
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(value));
        if (!text.empty()) text += ' ';
        text += number;
    }
    return text;
}

}  // namespace net
