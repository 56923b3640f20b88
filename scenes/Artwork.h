#pragma once
// The game's simple artwork, drawn in code: rounded panels, discs, marks and the built-in category
// pictures from assets/.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Sprite.h"
#include "quiz/CategoryTextureObj.h"

namespace scenes {

struct Artwork {
    // White shapes, tinted by the image colour.
    static std::shared_ptr<media::Sprite> RoundedPanel();
    // A disc `texels` across: the default for small marks, the size it is shown at for a large one.
    static std::shared_ptr<media::Sprite> Disc(int texels = 64);
    // A pointer aiming down.
    static std::shared_ptr<media::Sprite> Pointer();
    static std::shared_ptr<media::Sprite> Tick();
    static std::shared_ptr<media::Sprite> Cross();
    // A coloured disc `texels` across, cut into one sector per colour with thin white lines between them and a
    // gold rim: sector k is centred on firstDegrees + k * stepDegrees (counter-clockwise from the right).
    static std::shared_ptr<media::Sprite> Pie(int texels, const std::vector<media::Color>& colours, float firstDegrees,
                                              float stepDegrees);
    // The built-in category pictures, named by their category code ("1".."6").
    static std::shared_ptr<CategoryTextureObj> BuiltInCategories();
};

}  // namespace scenes
