#pragma once
// Picture files to and from textures: PNG and JPEG decode, PNG encode.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/media/Texture.h"

namespace media {

// Decodes a PNG or JPEG into an RGBA32 texture named `name`. Returns nullptr with a log line for empty,
// corrupt or other-format bytes, and for a zero size or a side longer than maxDimension; the size is read
// from the header before the pixel buffer is allocated. Never throws.
std::shared_ptr<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string name = "", int maxDimension = 8192);

// The texture as a PNG file; empty with a log line if its pixel buffer does not match its size.
std::vector<uint8_t> EncodePng(const Texture& texture);

}  // namespace media
