/*
 * Draws a frame in two passes. The first walks each canvas's object tree into a flat list in
 * painting order and records the same facts in a signature; the second paints that list from front
 * to end. Turn and clip are handed down the tree as arguments, so every list entry carries its own
 * and painting needs no tree. The list holds plain pointers to the graphics, so it has to be
 * painted right after it is gathered, as both frame methods do.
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

// A render scale below 1 gives more units than pixels: 1080 pixels at scale 0.5 are 2160 units.
engine::Vec2 Renderer::OutputSize() const {
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(target_.get(), &scaleX, &scaleY);
    const engine::Vec2 pixels = PixelSize();
    return {pixels.x / scaleX, pixels.y / scaleY};
}

engine::Vec2 Renderer::PixelSize() const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(target_.get(), &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Renderer::DrawFrame() {
    Gather();
    DrawGathered();
}

// Gathering runs on every call; only the painting is saved. An empty drawn_, as before the first
// frame or after Invalidate, counts as a change.
bool Renderer::DrawFrameIfChanged() {
    Gather();
    if (drawn_ && *drawn_ == gathered_) return false;
    DrawGathered();
    return true;
}

void Renderer::Gather() {
    items_.clear();
    gathered_.Clear();
    const engine::Vec2 screen = OutputSize();
    // With both sizes in the signature, a resize or a new render scale alone makes the frame count
    // as changed.
    gathered_.AddTarget(screen, PixelSize());
    if (!engine::MainLoop::HasCurrent()) return;
    for (ui::Canvas* canvas : ui::Canvas::RootCanvasesInDrawOrder()) {
        canvas->screenSize = screen;
        const DrawSpace space(target_.get(), pixels_, canvas->ScaleFactor(screen), screen.y);
        // The canvas itself is never turned, like it is never scaled.
        const engine::GameObject& root = canvas->gameObject();
        GatherGraphics(root, ui::WorldRect(root), space, std::nullopt);
        for (const auto& child : root.children()) GatherBranch(*child, space, std::nullopt);
    }
}

void Renderer::GatherBranch(const engine::GameObject& object, const DrawSpace& parentSpace,
                            const std::optional<SDL_Rect>& clip) {
    // Leaving here drops the whole branch: the children's own flags are not looked at.
    if (!object.activeSelf() || object.IsDestroyed()) return;
    const engine::Rect rect = ui::WorldRect(object);
    const float degrees = object.rect.localEulerAngles.z;
    // The pivot is a share of the rectangle: 0.5 of a width of 200 starting at x = 100 gives 200.
    const engine::Vec2 pivot{rect.x + object.rect.pivot.x * rect.width, rect.y + object.rect.pivot.y * rect.height};
    const DrawSpace space = degrees == 0 ? parentSpace : parentSpace.TurnedAbout(pivot, degrees);
    GatherGraphics(object, rect, space, clip);
    const auto* scroll = object.GetComponent<ui::ScrollRect>();
    // SDL clips to upright rectangles only, so in a turned space a scroll view adds no clip and
    // its children keep the inherited one.
    if (!scroll || !scroll->isActiveAndEnabled() || space.turned()) {
        for (const auto& child : object.children()) GatherBranch(*child, space, clip);
        return;
    }
    // A scroll view shows its content only inside its own rectangle.
    const SDL_FRect view = space.ScreenRect(rect);
    SDL_Rect inner{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w), static_cast<int>(view.h)};
    // Nested views only narrow the clip: 0 to 300 inside an outer 100 to 400 leaves 100 to 300.
    // The view's own graphics were gathered above with the outer clip.
    if (clip) SDL_IntersectRect(&inner, &*clip, &inner);
    for (const auto& child : object.children()) GatherBranch(*child, space, inner);
}

void Renderer::GatherGraphics(const engine::GameObject& object, const engine::Rect& rect, const DrawSpace& space,
                              const std::optional<SDL_Rect>& clip) {
    for (const auto& component : object.components()) {
        if (component->IsDestroyed() || !component->isActiveAndEnabled()) continue;
        const auto* image = dynamic_cast<const ui::Image*>(component.get());
        const auto* label = image ? nullptr : dynamic_cast<const ui::Text*>(component.get());
        if (!image && !label) continue;
        const float alpha = ui::CanvasGroup::EffectiveAlpha(object);
        items_.push_back({image ? static_cast<const ui::Graphic*>(image) : label, label != nullptr, rect, alpha, space, clip});
        gathered_.AddPlacement(rect, alpha, space, clip ? &*clip : nullptr);
        if (image)
            gathered_.AddImage(*image, rect, space);
        else
            gathered_.AddText(*label);
    }
}

void Renderer::DrawGathered() {
    SDL_Renderer* target = target_.get();
    // The loop below starts from "no clip set", so a clip left on the target would cut the first
    // unclipped items.
    SDL_RenderSetClipRect(target, nullptr);
    SDL_SetRenderDrawColor(target, 0, 0, 0, 255);
    SDL_RenderClear(target);
    // Glyphs are drawn at the screen's scale: other sizes are needed once it changes.
    const engine::Vec2 screen = OutputSize();
    if (screen != lastScreen_) texts_.glyphs().Clear();
    lastScreen_ = screen;
    // Has to come before the first image, and runs only for painted frames, so stretched copies
    // outlast the skipped ones.
    images_.textures().StartFrame();

    const SDL_Rect* clipped = nullptr;
    for (const DrawItem& item : items_) {
        const SDL_Rect* clip = item.clip ? &*item.clip : nullptr;
        // Each item holds its own copy of the clip, so differing addresses can still mean equal
        // rectangles; comparing the contents spares SDL a clip change between neighbours in one
        // scroll view.
        if (clip != clipped && !(clip && clipped && SDL_RectEquals(clip, clipped))) {
            SDL_RenderSetClipRect(target, clip);
            clipped = clip;
        }
        if (item.isText)
            texts_.Draw(static_cast<const ui::Text&>(*item.graphic), item.rect, item.alpha, item.space);
        else
            images_.Draw(static_cast<const ui::Image&>(*item.graphic), item.rect, item.alpha, item.space);
    }
    SDL_RenderSetClipRect(target, nullptr);
    // Kept after DrawFrame too, so a later DrawFrameIfChanged compares with what was really
    // painted.
    drawn_ = gathered_;
}

}  // namespace render
