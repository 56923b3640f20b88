#pragma once
// Draws every canvas of the current main loop into an SDL target, from the lowest sorting order up;
// within a canvas depth-first, a parent before its children and children in order. Each canvas is
// shown on the target's whole size. An object's z rotation turns it and its children about its pivot,
// ancestors' rotations combined.
#include <SDL.h>

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/render/DrawSpace.h"
#include "platform/render/ImageDrawer.h"
#include "platform/render/TextDrawer.h"

namespace render {

class Renderer {
public:
    // Takes `target` over: it is destroyed with the renderer, after every texture made on it. `pixels`
    // is the surface it draws into when it is a software renderer on a surface of ours (which must
    // outlive the renderer), null otherwise.
    explicit Renderer(SDL_Renderer* target, SDL_Surface* pixels = nullptr);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    SDL_Renderer* target() const { return target_.get(); }
    // The target's size in drawing units: its pixels divided by the render scale.
    engine::Vec2 OutputSize() const;
    // The target's size in pixels.
    engine::Vec2 PixelSize() const;
    // Clears the target to black and draws the canvases; presenting is the caller's.
    void DrawFrame();

private:
    struct TargetDeleter {
        void operator()(SDL_Renderer* target) const { SDL_DestroyRenderer(target); }
    };
    void DrawBranch(const engine::GameObject& object, const DrawSpace& parentSpace);
    void DrawGraphics(const engine::GameObject& object, const engine::Rect& rect, const DrawSpace& space);

    std::unique_ptr<SDL_Renderer, TargetDeleter> target_;  // first member: destroyed last
    SDL_Surface* pixels_;
    ImageDrawer images_;
    TextDrawer texts_;
    engine::Vec2 lastScreen_;
};

}  // namespace render
