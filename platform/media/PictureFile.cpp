/*
 * Reads a file, decodes it and wraps the whole picture in a sprite, turning each failing step into
 * a null result and an optional reason.
 */
#include "platform/media/PictureFile.h"

#include "platform/io/Files.h"
#include "platform/media/ImageCodec.h"

namespace media {

std::shared_ptr<Sprite> LoadSpriteFromFile(const std::filesystem::path& path, PictureFileError* error) {
    auto fail = [&](PictureFileError why) -> std::shared_ptr<Sprite> {
        if (error) *error = why;
        return nullptr;
    };
    if (!io::Files::Exists(path)) return fail(PictureFileError::Missing);
    const auto bytes = io::Files::ReadAll(path);
    // A file that exists but cannot be read is reported as Missing too.
    if (!bytes) return fail(PictureFileError::Missing);
    auto texture = DecodeImage(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()),
                               path.filename().string());
    if (!texture) return fail(PictureFileError::Undecodable);
    const engine::Rect whole{0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    auto sprite = Sprite::Create(std::move(texture), whole);
    if (!sprite) return fail(PictureFileError::Undecodable);
    // Overwrites whatever the caller's variable held, so a reused one does not keep an earlier
    // failure.
    if (error) *error = PictureFileError::None;
    return sprite;
}

}  // namespace media
