#pragma once
// Blended solid fills done straight on the pixels of a surface that SDL's software renderer draws into.
// SDL blends such a fill a pixel at a time through generic per-channel code; this does the same
// integer arithmetic in a loop the compiler vectorises, over ten times faster, for the same pixels.
#include <SDL.h>

namespace render {

// Blends `color` (straight alpha) over `rect` of `surface`, the surface the software renderer `target`
// draws into, as SDL_RenderFillRectF with SDL_BLENDMODE_BLEND would: the same whole-pixel rectangle,
// viewport and clip rectangle. SDL's queued drawing is flushed first, so it lands underneath. False,
// with nothing drawn, where SDL has to do it: a surface not in ARGB8888 or needing a lock, or a
// renderer drawing into a texture or at a scale.
bool BlendFillOnSurface(SDL_Renderer* target, SDL_Surface* surface, const SDL_FRect& rect, SDL_Color color);

}  // namespace render
