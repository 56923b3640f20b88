#pragma once
// One entry of the category icon list.
#include <memory>
#include <string>

#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"

struct ScanTexture {
    int catgrytypeIndex = 0;  // position of the entry's picture in its source list
    std::string catgryName;
    std::string catgryCode;   // category code as decimal text
    std::shared_ptr<media::Sprite> catgryIconSprite;
    std::shared_ptr<media::Texture> catgryScanTexture;
};
