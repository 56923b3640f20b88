/*
 * Builds sprites only from a texture, rectangle and scale that pass their checks, and guards later
 * border changes against the rectangle. The fields stay public, so code that writes them directly
 * bypasses these checks.
 */
#include "platform/media/Sprite.h"

#include "platform/engine/Log.h"

namespace media {

namespace {

// Written so that a NaN anywhere fails the check.
bool FitsInside(const engine::Rect& r, const Texture& texture) {
    return r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.xMax() <= texture.width &&
           r.yMax() <= texture.height;
}

}  // namespace

// The checks finish before anything is allocated. The sprite shares ownership of the texture, so
// several sprites can be cut from one.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, engine::Rect rect, engine::Vec2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        engine::Log::Error("Sprite::Create: no texture");
        return nullptr;
    }
    if (!FitsInside(rect, *texture)) {
        engine::Log::Error("Sprite::Create: rectangle (", rect.x, ", ", rect.y, ", ", rect.width, ", ", rect.height,
                           ") does not fit inside texture '", texture->name, "' of ", texture->width, "x",
                           texture->height);
        return nullptr;
    }
    // Negated rather than written as <= 0, so that NaN is refused as well.
    if (!(pixelsPerUnit > 0)) {
        engine::Log::Error("Sprite::Create: pixelsPerUnit must be positive, got ", pixelsPerUnit);
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

// Opposite edges may meet but not overlap: on a rectangle 100 wide, 60 and 40 fit, while 60 and 41
// do not. After a refusal the old border stays.
bool Sprite::SetBorder(SpriteBorder edges) {
    const bool fits = edges.left >= 0 && edges.right >= 0 && edges.bottom >= 0 && edges.top >= 0 &&
                      edges.left + edges.right <= rect.width && edges.bottom + edges.top <= rect.height;
    if (!fits) {
        engine::Log::Error("Sprite::SetBorder: edges (", edges.left, ", ", edges.bottom, ", ", edges.right, ", ",
                           edges.top, ") do not fit a rectangle of ", rect.width, "x", rect.height);
        return false;
    }
    border = edges;
    return true;
}

}  // namespace media
