#pragma once
// Draws every canvas of the current main loop into an SDL target, from the lowest sorting order up;
// within a canvas depth-first, a parent before its children and children in order. Each canvas is
// shown on the target's whole size. An object's z rotation turns it and its children about its pivot,
// ancestors' rotations combined. A frame is first gathered as a list of what is drawn where, and its
// signature kept, so that a frame that would look like the last one drawn can be skipped.
#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/render/DrawSpace.h"
#include "platform/render/FrameSignature.h"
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
    // Draws the frame only when it would differ from the last one drawn (or after Invalidate); true
    // when it drew.
    bool DrawFrameIfChanged();
    // The next DrawFrameIfChanged draws, whatever it finds: the target lost what was drawn on it.
    void Invalidate() { drawn_.reset(); }

private:
    struct TargetDeleter {
        void operator()(SDL_Renderer* target) const { SDL_DestroyRenderer(target); }
    };
    // One graphic of the frame: where it is drawn and, where a scroll view limits it, its clip in pixels.
    struct DrawItem {
        const ui::Graphic* graphic;
        bool isText;
        engine::Rect rect;
        float alpha;
        DrawSpace space;
        std::optional<SDL_Rect> clip;
    };
    // Gathers the frame into items_ and its signature into gathered_.
    void Gather();
    void GatherBranch(const engine::GameObject& object, const DrawSpace& parentSpace, const std::optional<SDL_Rect>& clip);
    void GatherGraphics(const engine::GameObject& object, const engine::Rect& rect, const DrawSpace& space,
                        const std::optional<SDL_Rect>& clip);
    void DrawGathered();

    std::unique_ptr<SDL_Renderer, TargetDeleter> target_;  // first member: destroyed last
    SDL_Surface* pixels_;
    ImageDrawer images_;
    TextDrawer texts_;
    engine::Vec2 lastScreen_;
    std::vector<DrawItem> items_;
    FrameSignature gathered_;
    std::optional<FrameSignature> drawn_;  // of the frame last drawn
};

}  // namespace render
