#pragma once
// The built-in category pictures: two lists of the same length and order. Each texture's name is
// the category code, as decimal text, that it stands for.
#include <memory>
#include <vector>

#include "platform/media/Sprite.h"
#include "platform/media/Texture.h"

struct CategoryTextureObj {
    std::vector<std::shared_ptr<media::Texture>> categoryTextureList;
    std::vector<std::shared_ptr<media::Sprite>> categorySpriteList;
};
