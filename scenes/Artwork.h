#pragma once
// The game's simple artwork, drawn in code: rounded panels, discs, marks and the built-in category
// pictures from assets/.
#include <memory>
#include <string>

#include "platform/media/Sprite.h"
#include "quiz/CategoryTextureObj.h"

namespace scenes {

struct Artwork {
    // White shapes, tinted by the image colour.
    static std::shared_ptr<media::Sprite> RoundedPanel();
    // The rounded panel's rim alone: a frame laid over a panel of the same size.
    static std::shared_ptr<media::Sprite> RoundedFrame();
    static std::shared_ptr<media::Sprite> Disc();
    static std::shared_ptr<media::Sprite> Tick();
    static std::shared_ptr<media::Sprite> Cross();
    // The built-in category pictures, named by their category code ("1".."6").
    static std::shared_ptr<CategoryTextureObj> BuiltInCategories();
};

}  // namespace scenes
