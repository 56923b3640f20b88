#pragma once
// An RGBA32 picture in memory: rows stored top row first, 4 bytes (r, g, b, a) per texel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Color.h"
#include "platform/media/Serial.h"

namespace media {

class Texture {
public:
    // A texture of the given size, every texel clear (transparent black).
    Texture(int width, int height, std::string name = {});

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    Serial serial;  // pixels are not changed once drawn: a new picture is a new texture

    // x counts from the left, y from the top row. Reads outside the picture take the nearest edge texel.
    Color32 GetPixel(int x, int y) const;
    // Writes outside the picture are ignored.
    void SetPixel(int x, int y, Color32 color);

private:
    size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width + x) * 4; }
};

// A new texture with its own copy of the name and pixels.
std::shared_ptr<Texture> CopyTexture(const Texture& source);

}  // namespace media
