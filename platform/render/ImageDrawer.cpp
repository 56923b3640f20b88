/*
 * Draws UI images through a DrawSpace, with or without a sprite, whole or partly filled. Draw
 * works out the tint, skips images that would show nothing and fetches the sprite's texture. A
 * partial radial fill then goes out as a fan of triangles, and everything else as rectangles, up
 * to nine for a sprite with borders.
 */
#include "platform/render/ImageDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RadialFill.h"

namespace render {
namespace {

// The sprite's texels under `part` of `drawRect`: canvas y grows upwards, texture rows go down. A thin
// part still shows at least one texel.
SDL_Rect TexelsUnder(const engine::Rect& part, const engine::Rect& drawRect, const engine::Rect& spriteRect) {
    // With drawRect 200 wide from x 0 and a sprite 64 texels wide from x 10, a part from x 0 to
    // 100 gives u 0 to 0.5 and texels 10 to 42. Draw has ruled out an empty drawRect, so nothing
    // divides by zero.
    const float u0 = (part.x - drawRect.x) / drawRect.width;
    const float u1 = (part.xMax() - drawRect.x) / drawRect.width;
    const float v0 = (drawRect.yMax() - part.yMax()) / drawRect.height;
    const float v1 = (drawRect.yMax() - part.y) / drawRect.height;
    const int left = static_cast<int>(std::lround(spriteRect.x + u0 * spriteRect.width));
    const int right = static_cast<int>(std::lround(spriteRect.x + u1 * spriteRect.width));
    const int top = static_cast<int>(std::lround(spriteRect.y + v0 * spriteRect.height));
    const int bottom = static_cast<int>(std::lround(spriteRect.y + v1 * spriteRect.height));
    return {left, top, std::max(1, right - left), std::max(1, bottom - top)};
}

}  // namespace

ImageDrawer::ImageDrawer(SDL_Renderer* target) : textures_(target) {
    whiteTexel_ = SDL_CreateTexture(target, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    // All four bytes are 0xFF, so this is opaque white in any byte order and the tint alone
    // decides the colour.
    const uint32_t white = 0xFFFFFFFF;
    SDL_UpdateTexture(whiteTexel_, nullptr, &white, 4);
}

ImageDrawer::~ImageDrawer() {
    // SDL frees a renderer's textures along with it, so this must run while the target still
    // lives.
    if (whiteTexel_) SDL_DestroyTexture(whiteTexel_);
}

void ImageDrawer::Draw(const ui::Image& image, const engine::Rect& rect, float alpha, const DrawSpace& space) {
    media::Color tint = image.DrawnColor();
    tint.a *= alpha;
    const media::Color32 tint32 = tint.ToColor32();
    // Tests the 8-bit alpha, so a tint too faint to reach 1 is skipped as well.
    if (tint32.a == 0 || image.fillAmount <= 0) return;
    const engine::Rect drawRect = image.DrawRect(rect);
    if (drawRect.width <= 0 || drawRect.height <= 0) return;
    UploadedTexture picture;
    if (image.sprite) {
        picture = textures_.Get(image.sprite->texture);
        if (!picture.texture) return;
    }
    // A radial fill that has reached 1 takes the linear path, where a sprite's borders are
    // honoured; the fan ignores them.
    if (image.fillMethod == ui::FillMethod::Radial360 && image.fillAmount < 1)
        DrawRadial(image, picture.texture, drawRect, tint32, space);
    else
        DrawLinear(image, picture, drawRect, tint32, space);
}

void ImageDrawer::DrawLinear(const ui::Image& image, const UploadedTexture& picture, const engine::Rect& drawRect,
                             media::Color32 tint, const DrawSpace& space) {
    const engine::Rect filled = image.FilledRect(drawRect);
    if (filled.width <= 0 || filled.height <= 0) return;
    // A bordered sprite is fitted whole into the filled part, so a half-full bar still shows both
    // its ends. A plain sprite is cropped instead.
    if (image.sprite && image.sprite->border.Any()) {
        DrawSliced(*image.sprite, picture, filled, tint, space);
    } else if (image.sprite) {
        CopyTexels(*image.sprite, picture, TexelsUnder(filled, drawRect, image.sprite->rect), filled, tint, space);
    } else if (space.turned()) {
        // Fill cannot draw a turned rectangle, so the white texel is stretched over it.
        space.Copy(whiteTexel_, nullptr, filled, tint, true);
    } else {
        space.Fill(filled, tint);
    }
}

void ImageDrawer::CopyTexels(const media::Sprite& sprite, const UploadedTexture& picture, const SDL_Rect& texels,
                             const engine::Rect& rect, media::Color32 tint, const DrawSpace& space) {
    // The stretched copy is asked for at the size SDL will draw: a width of 30.7 pixels becomes
    // 30. A turned space does without one and copies from the sprite's own texture.
    const SDL_FRect pixels = space.ScreenRect(rect);
    // SDL draws whole pixels, dropping the fractions of a size.
    const UploadedTexture stretched =
        space.turned() ? UploadedTexture{}
                       : textures_.Stretched(sprite.texture, texels, static_cast<int>(pixels.w), static_cast<int>(pixels.h));
    if (stretched.texture)
        space.Copy(stretched.texture, nullptr, rect, tint, stretched.opaque);
    else
        space.Copy(picture.texture, &texels, rect, tint, picture.opaque);
}

void ImageDrawer::DrawSliced(const media::Sprite& sprite, const UploadedTexture& picture, const engine::Rect& rect,
                             media::Color32 tint, const DrawSpace& space) {
    const media::SpriteBorder& b = sprite.border;
    const float unit = sprite.UnitsPerTexel();
    // Edges shrink together, keeping the corners' shape, when the rectangle is smaller than they are.
    const float shrink = std::min({1.0f, rect.width / std::max((b.left + b.right) * unit, 1e-6f),
                                   rect.height / std::max((b.bottom + b.top) * unit, 1e-6f)});
    const float shrinkX = shrink, shrinkY = shrink;
    // With borders of 40 units left and right and a rectangle 60 wide and tall enough, shrink is
    // 60 / 80 = 0.75: each edge takes 30 and the middle band is left without width. The 1e-6 above
    // avoids a division by zero when an axis has no borders.
    const float xs[4] = {rect.x, rect.x + b.left * unit * shrinkX, rect.xMax() - b.right * unit * shrinkX, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b.bottom * unit * shrinkY, rect.yMax() - b.top * unit * shrinkY, rect.yMax()};
    const engine::Rect& s = sprite.rect;
    const float us[4] = {s.x, s.x + b.left, s.xMax() - b.right, s.xMax()};
    // Texture rows go down: the canvas's lowest band is the sprite's last rows.
    const float vs[4] = {s.yMax(), s.yMax() - b.bottom, s.y + b.top, s.y};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            const engine::Rect part{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
            // The values in vs fall as the row rises, so row + 1 gives the top texel edge and row
            // the bottom one.
            const int u0 = static_cast<int>(std::lround(us[column])), u1 = static_cast<int>(std::lround(us[column + 1]));
            const int v0 = static_cast<int>(std::lround(vs[row + 1])), v1 = static_cast<int>(std::lround(vs[row]));
            if (part.width <= 0 || part.height <= 0 || u1 <= u0 || v1 <= v0) continue;
            CopyTexels(sprite, picture, {u0, v0, u1 - u0, v1 - v0}, part, tint, space);
        }
}

void ImageDrawer::DrawRadial(const ui::Image& image, SDL_Texture* texture, const engine::Rect& drawRect,
                             media::Color32 tint, const DrawSpace& space) {
    const auto fan = RadialFillFan(drawRect, image.fillOrigin, image.fillClockwise, image.fillAmount);
    std::vector<engine::Vec2> texCoords;
    // Without a sprite the coordinates stay empty and the texture null, so Fan fills with the
    // tint.
    if (image.sprite) {
        const engine::Rect& spriteRect = image.sprite->rect;
        const float textureWidth = static_cast<float>(image.sprite->texture->width);
        const float textureHeight = static_cast<float>(image.sprite->texture->height);
        texCoords.reserve(fan.size());
        for (const engine::Vec2& p : fan) {
            // Fan wants fractions of the whole texture, not of the sprite: halfway across a sprite
            // 32 wide at x 64, in a texture 128 wide, is (64 + 16) / 128 = 0.625.
            const float u = (p.x - drawRect.x) / drawRect.width;
            const float v = (drawRect.yMax() - p.y) / drawRect.height;
            texCoords.push_back({(spriteRect.x + u * spriteRect.width) / textureWidth,
                                 (spriteRect.y + v * spriteRect.height) / textureHeight});
        }
    }
    space.Fan(texture, fan, texCoords, tint);
}

}  // namespace render
