/*
 * Turns PNG and JPEG bytes into textures and textures into PNG bytes, using the stb libraries.
 * Decoding runs its checks from cheap to costly: length, signature, the size in the header, and
 * only then the pixels. Both directions use tightly packed RGBA rows, the layout Texture holds, so
 * no rows are converted. Failures are logged and come back as a null pointer or an empty vector.
 */
#include "platform/media/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>

#include "platform/engine/Log.h"

namespace media {

namespace {

constexpr std::array<uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::array<uint8_t, 3> kJpegSignature{0xFF, 0xD8, 0xFF};

// The size check must come first, since std::equal would read past the end of input shorter than
// the prefix.
bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// Pictures come from the network: only the two formats the game uses reach stb's decoders.
bool IsPngOrJpeg(std::span<const uint8_t> bytes) {
    return StartsWith(bytes, kPngSignature) || StartsWith(bytes, kJpegSignature);
}

std::shared_ptr<Texture> Refuse(const std::string& name, const auto&... reason) {
    engine::Log::Warning("DecodeImage: picture '", name, "' refused: ", reason...);
    return nullptr;
}

// stb's write callback, which may be called several times for one picture. The context is the
// output vector, and each piece goes at its end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* begin = static_cast<const uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(std::span<const uint8_t> bytes, std::string name, int maxDimension) {
    if (bytes.empty()) return Refuse(name, "no bytes");
    // stb takes the length as an int, so a longer buffer would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Refuse(name, bytes.size(), " bytes is too long");
    if (!IsPngOrJpeg(bytes)) return Refuse(name, "not a PNG or JPEG file");

    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
        return Refuse(name, "unreadable header (", stbi_failure_reason(), ")");
    if (width <= 0 || height <= 0) return Refuse(name, "zero size ", width, "x", height);
    // Checked on the header's size, so a small file that declares huge dimensions is turned away
    // before its pixels are decoded.
    if (width > maxDimension || height > maxDimension)
        return Refuse(name, width, "x", height, " is larger than ", maxDimension, " on a side");

    // The final 4 asks for RGBA whatever the file holds, while channels receives the file's own
    // count. A 2x3 picture therefore gives 2 * 3 * 4 = 24 bytes, exactly the size of the texture's
    // buffer.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!decoded) return Refuse(name, "corrupt data (", stbi_failure_reason(), ")");
    // The name is moved only here, after the last refusal that needs it for its log line.
    auto texture = std::make_shared<Texture>(width, height, std::move(name));
    std::memcpy(texture->pixels.data(), decoded, texture->pixels.size());
    stbi_image_free(decoded);
    return texture;
}

std::vector<uint8_t> EncodePng(const Texture& texture) {
    std::vector<uint8_t> png;
    const size_t expected = static_cast<size_t>(texture.width) * texture.height * 4;
    if (texture.width <= 0 || texture.height <= 0) {
        engine::Log::Error("EncodePng: texture '", texture.name, "' has no texels");
        return png;
    }
    // The pixel vector is public and can be resized apart from width and height; stb would read
    // past the end of one that is too short.
    if (texture.pixels.size() != expected) {
        engine::Log::Error("EncodePng: texture '", texture.name, "' holds ", texture.pixels.size(),
                           " bytes of pixels, not the ", expected, " of ", texture.width, "x", texture.height);
        return png;
    }
    if (!stbi_write_png_to_func(AppendBytes, &png, texture.width, texture.height, 4, texture.pixels.data(),
                                texture.width * 4)) {
        engine::Log::Error("EncodePng: texture '", texture.name, "' could not be encoded");
        // Drops pieces already appended, so an empty result means failure.
        png.clear();
    }
    return png;
}

}  // namespace media
