/*
 * Draws a frame by walking the root canvases and recursing through their objects. Each canvas gets
 * a DrawSpace for its scale; DrawBranch passes it down, turned where an object is, and narrows the
 * clip rectangle for scroll views. DrawGraphics then hands the object's images and labels to their
 * drawers, whose texture and glyph caches are refreshed before the first canvas is drawn.
 */
#include "platform/render/Renderer.h"

#include "platform/engine/MainLoop.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace render {

Renderer::Renderer(SDL_Renderer* target, SDL_Surface* pixels)
    : target_(target), pixels_(pixels), images_(target), texts_(target) {}

engine::Vec2 Renderer::OutputSize() const {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(target_.get(), &scaleX, &scaleY);
    const engine::Vec2 pixels = PixelSize();
    // A target 2160 pixels wide at render scale 2 is 1080 units wide.
    return {pixels.x / scaleX, pixels.y / scaleY};
}

engine::Vec2 Renderer::PixelSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::DrawFrame() {
    SDL_SetRenderDrawColor(target_.get(), 0, 0, 0, 255);
    SDL_RenderClear(target_.get());
    if (!engine::MainLoop::HasCurrent()) return;

    const engine::Vec2 screen = OutputSize();
    // Glyphs are drawn at the screen's scale: other sizes are needed once it changes.
    if (screen != lastScreen_) texts_.glyphs().Clear();
    lastScreen_ = screen;
    // Has to run once per frame before any image is drawn: it frees the stretched copies that went
    // unused since the last call.
    images_.textures().StartFrame();

    for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder()) {
        canvas->screenSize = screen;
        const DrawSpace space(target_.get(), pixels_, canvas->ScaleFactor(screen), screen.y);
        // The canvas itself is never turned, like it is never scaled.
        const engine::GameObject& root = canvas->gameObject();
        DrawGraphics(root, ui::WorldRect(root), space);
        for (const auto& child : root.children()) DrawBranch(*child, space);
    }
}

void Renderer::DrawBranch(const engine::GameObject& object, const DrawSpace& parentSpace) {
    // Returning here hides the children too, as they are reached only through this call.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    const engine::Rect rect = ui::WorldRect(object);
    const float degrees = object.rect.localEulerAngles.z;
    // The pivot is a fraction of the rectangle: 0.5 across one that starts at 100 and is 200 wide
    // lies at 200.
    const engine::Vec2 pivot{rect.x + object.rect.pivot.x * rect.width, rect.y + object.rect.pivot.y * rect.height};
    const DrawSpace space = degrees == 0 ? parentSpace : parentSpace.TurnedAbout(pivot, degrees);
    DrawGraphics(object, rect, space);
    const auto* scroll = object.GetComponent<ui::ScrollRect>();
    // SDL clips to upright rectangles only, so in a turned space the children are drawn without
    // the view's clip.
    if (!scroll || !scroll->isActiveAndEnabled() || space.turned()) {
        for (const auto& child : object.children()) DrawBranch(*child, space);
        return;
    }
    // A scroll view shows its content only inside its own rectangle.
    SDL_Renderer* target = target_.get();
    const bool wasClipped = SDL_RenderIsClipEnabled(target);
    SDL_Rect outer{};
    SDL_RenderGetClipRect(target, &outer);
    const SDL_FRect view = space.ScreenRect(rect);
    SDL_Rect clip{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w), static_cast<int>(view.h)};
    // A view inside another view may show only what both let through.
    if (wasClipped) SDL_IntersectRect(&clip, &outer, &clip);
    SDL_RenderSetClipRect(target, &clip);
    for (const auto& child : object.children()) DrawBranch(*child, space);
    // Siblings drawn later need the earlier clip back. Null switches clipping off; passing the
    // rectangle read while it was off would leave it on.
    SDL_RenderSetClipRect(target, wasClipped ? &outer : nullptr);
}

void Renderer::DrawGraphics(const engine::GameObject& object, const engine::Rect& rect, const DrawSpace& space) {
    for (const auto& component : object.components()) {
        // A disabled component drops out alone; the object's other components and its children are
        // still drawn.
        if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
        if (const auto* image = dynamic_cast<const ui::Image*>(component.get()))
            images_.Draw(*image, rect, ui::CanvasGroup::EffectiveAlpha(object), space);
        else if (const auto* label = dynamic_cast<const ui::Text*>(component.get()))
            texts_.Draw(*label, rect, ui::CanvasGroup::EffectiveAlpha(object), space);
    }
}

}  // namespace render
