/*
 * Holds the texel buffer and its bounds rules: reads clamp to the edge, writes outside are
 * dropped.
 */
#include "platform/media/Texture.h"

#include <algorithm>

namespace media {

// The buffer uses this->width and this->height, the clamped members, because the plain names are
// the parameters and may be negative.
Texture::Texture(int width, int height, std::string name)
    : name(std::move(name)),
      width(std::max(width, 0)),
      height(std::max(height, 0)),
      pixels(static_cast<size_t>(this->width) * this->height * 4, 0) {}

Color32 Texture::GetPixel(int x, int y) const {
    // An empty picture has no edge texel, and the clamps below would get an upper bound of -1.
    if (width == 0 || height == 0) return {};
    const uint8_t* texel = &pixels[Offset(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1))];
    return {texel[0], texel[1], texel[2], texel[3]};
}

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* texel = &pixels[Offset(x, y)];
    texel[0] = color.r;
    texel[1] = color.g;
    texel[2] = color.b;
    texel[3] = color.a;
}

std::shared_ptr<Texture> CopyTexture(const Texture& source) { return std::make_shared<Texture>(source); }

}  // namespace media
