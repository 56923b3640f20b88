#include "platform/render/SurfaceBlend.h"

#include <cstdint>
#include <cstring>

namespace render {
namespace {

// SDL's whole-pixel rectangle for a fill of `rect`: the position and size each cut towards zero, the
// size at least a pixel; then moved by the viewport and cut to it and to the clip rectangle.
bool PixelsToFill(SDL_Renderer* target, const SDL_Surface* surface, const SDL_FRect& rect, SDL_Rect& pixels) {
    SDL_Rect viewport;
    SDL_RenderGetViewport(target, &viewport);
    SDL_Rect bounds = viewport;
    if (SDL_RenderIsClipEnabled(target)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(target, &clip);
        clip.x += viewport.x;
        clip.y += viewport.y;
        if (!SDL_IntersectRect(&viewport, &clip, &bounds)) return false;
    }
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    if (!SDL_IntersectRect(&bounds, &whole, &bounds)) return false;
    const SDL_Rect cut{static_cast<int>(rect.x) + viewport.x, static_cast<int>(rect.y) + viewport.y,
                       SDL_max(static_cast<int>(rect.w), 1), SDL_max(static_cast<int>(rect.h), 1)};
    return SDL_IntersectRect(&cut, &bounds, &pixels);
}

}  // namespace

bool BlendFillOnSurface(SDL_Renderer* target, SDL_Surface* surface, const SDL_FRect& rect, SDL_Color color) {
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(target, &scaleX, &scaleY);
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface) ||
        SDL_GetRenderTarget(target) || scaleX != 1 || scaleY != 1)
        return false;
    SDL_RenderFlush(target);
    SDL_Rect pixels;
    if (!PixelsToFill(target, surface, rect, pixels)) return true;

    // SDL premultiplies the colour, then keeps (255 - alpha) / 255 of each channel below, alpha
    // included, dividing by 255 with the remainder dropped.
    const uint32_t alpha = color.a;
    const uint32_t addend = alpha << 24 | (color.r * alpha / 255) << 16 | (color.g * alpha / 255) << 8 |
                            color.b * alpha / 255;
    uint8_t add[4];  // the addend's bytes in the order the pixels hold them in memory
    std::memcpy(add, &addend, sizeof add);
    const uint16_t keep = static_cast<uint16_t>(255 - alpha);
    // floor(c × keep / 255) in 16 bits: the product is at most 255 × 255, so nothing overflows.
    const auto kept = [keep](uint8_t channel) -> uint8_t {
        const uint16_t product = static_cast<uint16_t>(channel * keep);
        return static_cast<uint8_t>((product + (product >> 8) + 1) >> 8);
    };
    // Byte by byte with the four channels written out, the compiler turns the loop into vector code
    // working on eight 16-bit channels at once; the width and pitch are locals so the stores cannot
    // change them.
    const int width = pixels.w;
    const int pitch = surface->pitch;
    uint8_t* firstRow = static_cast<uint8_t*>(surface->pixels) + pixels.y * pitch + pixels.x * 4;
    for (int y = 0; y < pixels.h; ++y) {
        uint8_t* row = firstRow + y * pitch;
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = row + 4 * x;
            pixel[0] = static_cast<uint8_t>(kept(pixel[0]) + add[0]);
            pixel[1] = static_cast<uint8_t>(kept(pixel[1]) + add[1]);
            pixel[2] = static_cast<uint8_t>(kept(pixel[2]) + add[2]);
            pixel[3] = static_cast<uint8_t>(kept(pixel[3]) + add[3]);
        }
    }
    return true;
}

}  // namespace render
