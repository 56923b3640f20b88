#pragma once
// Draws images: the sprite (or a plain rectangle of the colour) in the image's draw rectangle, tinted,
// with horizontal, vertical and radial fills showing the matching share of the sprite. A sprite with
// borders is drawn nine-sliced over the filled part, so its corners keep their shape.
#include <SDL.h>

#include "platform/engine/Vector.h"
#include "platform/render/DrawSpace.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"

namespace render {

class ImageDrawer {
public:
    explicit ImageDrawer(SDL_Renderer* target);
    ~ImageDrawer();
    ImageDrawer(const ImageDrawer&) = delete;
    ImageDrawer& operator=(const ImageDrawer&) = delete;

    // `rect` is the image's rectangle in canvas units; `alpha` multiplies the colour's.
    void Draw(const ui::Image& image, const engine::Rect& rect, float alpha, const DrawSpace& space);
    TextureCache& textures() { return textures_; }

private:
    void DrawLinear(const ui::Image& image, const UploadedTexture& picture, const engine::Rect& drawRect,
                    media::Color32 tint, const DrawSpace& space);
    // Copies `texels` of the sprite to `rect`, from a copy kept stretched to its size where that is faster.
    void CopyTexels(const media::Sprite& sprite, const UploadedTexture& picture, const SDL_Rect& texels,
                    const engine::Rect& rect, media::Color32 tint, const DrawSpace& space);
    void DrawSliced(const media::Sprite& sprite, const UploadedTexture& picture, const engine::Rect& rect,
                    media::Color32 tint, const DrawSpace& space);
    void DrawRadial(const ui::Image& image, SDL_Texture* texture, const engine::Rect& drawRect, media::Color32 tint,
                    const DrawSpace& space);

    TextureCache textures_;
    SDL_Texture* whiteTexel_ = nullptr;  // stretched and tinted for turned images without a sprite
};

}  // namespace render
