/*
 * Pairs a surface in memory with a software renderer on it, and offers a single call that builds
 * the pair, draws once and captures the result.
 */
#include "platform/render/OffscreenBackend.h"

#include "platform/engine/Log.h"

namespace render {

std::unique_ptr<OffscreenBackend> OffscreenBackend::Create(int width, int height) {
    // A size of zero or less skips SDL and ends in the same failure path as a refused surface.
    SDL_Surface* surface =
        width > 0 && height > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    SDL_Renderer* target = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!target) {
        engine::Log::Error("Render: no offscreen surface of ", width, "x", height, ": ", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<OffscreenBackend>(new OffscreenBackend(surface, target));
}

OffscreenBackend::OffscreenBackend(SDL_Surface* surface, SDL_Renderer* target)
    : surface_(surface), renderer_(std::make_unique<Renderer>(target, surface)) {}

OffscreenBackend::~OffscreenBackend() {
    // Done by hand because members are destroyed only after this body, when the surface the
    // renderer draws into would already be gone.
    renderer_.reset();
    SDL_FreeSurface(surface_);
}

std::shared_ptr<media::Texture> DrawOffscreen(int width, int height) {
    auto backend = OffscreenBackend::Create(width, height);
    if (!backend) return nullptr;
    backend->Draw();
    return backend->Capture();
}

}  // namespace render
