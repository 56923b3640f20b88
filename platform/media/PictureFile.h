#pragma once
// A picture file (PNG or JPEG) read into a sprite of the whole picture, centre pivot, 100 texels per
// unit. Callers log the failure in their own words.
#include <filesystem>
#include <memory>

#include "platform/media/Sprite.h"

namespace media {

enum class PictureFileError { None, Missing, Undecodable };

std::shared_ptr<Sprite> LoadSpriteFromFile(const std::filesystem::path& path, PictureFileError* error = nullptr);

}  // namespace media
