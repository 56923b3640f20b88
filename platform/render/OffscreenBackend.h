#pragma once
// Draws into a surface in memory with SDL's software renderer: no display and no video subsystem
// needed, for screenshots and tests. The surface holds ARGB8888, the format SDL's blitters are
// fastest at; captures come out as RGBA. Blended solid fills are done on its pixels directly
// (SurfaceBlend), SDL's own being slow.
#include <SDL.h>

#include <memory>

#include "platform/media/Texture.h"
#include "platform/render/Backend.h"

namespace render {

class OffscreenBackend : public Backend {
public:
    // A surface of `width` × `height` pixels; nullptr (logged) if SDL cannot make it.
    static std::unique_ptr<OffscreenBackend> Create(int width = 1080, int height = 1920);
    ~OffscreenBackend() override;

    Renderer& renderer() override { return *renderer_; }

private:
    OffscreenBackend(SDL_Surface* surface, SDL_Renderer* target);

    SDL_Surface* surface_;
    std::unique_ptr<Renderer> renderer_;  // drawing into surface_, so freed before it
};

// The current main loop's canvases drawn once offscreen at `width` × `height`; nullptr (logged) on failure.
std::shared_ptr<media::Texture> DrawOffscreen(int width = 1080, int height = 1920);

}  // namespace render
