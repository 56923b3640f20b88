#pragma once
// Colour arrays kept in a text setting: Base64 of a type byte (7 for colours) followed by red, green,
// blue and alpha of each colour as little-endian IEEE 754 floats, the same bytes on every device.
#include <string_view>
#include <vector>

#include "platform/media/Color.h"

namespace Quenloft::Trundora {

class StoredArrays {
public:
    static void SetColorArray(std::string_view key, const std::vector<media::Color>& colors);
    // The stored colours; none when the key is absent, and none (logged) when the text is not such an array.
    static std::vector<media::Color> GetColorArray(std::string_view key);
};

}  // namespace Quenloft::Trundora
