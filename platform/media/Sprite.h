#pragma once
// A picture cut from a rectangle of a texture, with the pivot it is placed by and its scale in world units.
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
#include "platform/media/Texture.h"

namespace media {

class Sprite {
public:
    // Refuses (nullptr and a log line) a missing texture, an empty rectangle or one reaching outside the
    // texture, and a pixelsPerUnit that is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, engine::Rect rect,
                                          engine::Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<Texture> texture;
    // In texels; y counts from the texture's top row, like its pixels.
    engine::Rect rect;
    // Fraction of the rectangle on each axis; the centre by default.
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace media
