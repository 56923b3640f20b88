#pragma once
// A picture cut from a rectangle of a texture, with the pivot it is placed by and its scale in world units.
// A sprite with borders is drawn nine-sliced: its corners keep their size, its edges stretch along one
// axis and its middle along both.
#include <memory>
#include <string>

#include "platform/engine/Vector.h"
#include "platform/media/Serial.h"
#include "platform/media/Texture.h"

namespace media {

// Widths of the fixed edges, in texels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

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
    // Set with SetBorder; none by default.
    SpriteBorder border;
    Serial serial;

    // Refuses (false and a log line) a negative edge or edges wider or higher than the rectangle.
    bool SetBorder(SpriteBorder edges);
    // Interface units per texel: 100 per pixelsPerUnit, as the fixed edges are drawn.
    float UnitsPerTexel() const { return 100.0f / pixelsPerUnit; }
};

}  // namespace media
