/*
 * Maps canvas rectangles and points to pixels and issues the SDL draw calls for them. Points go
 * through the rotation, then the scale and the y flip in ToScreen, which the other methods build
 * on. Copy and Fan set the colour and blend state they depend on each time, because SDL keeps it
 * on the texture or renderer between calls.
 */
#include "platform/render/DrawSpace.h"

#include "platform/render/SurfaceBlend.h"

namespace render {

DrawSpace DrawSpace::TurnedAbout(engine::Vec2 pivot, float degrees) const {
    // Works on a copy, so a turn applies to one object and what is drawn with the new space, while
    // the caller's space stays as it was.
    DrawSpace turned = *this;
    turned.rotation_ = rotation_.After(PlaneRotation::About(pivot, degrees));
    return turned;
}

SDL_FPoint DrawSpace::ToScreen(engine::Vec2 canvasPoint) const {
    const engine::Vec2 p = rotation_.Apply(canvasPoint);
    // With scale 2 and a screen height of 1080, the unturned point (10, 20) lands at (20, 1040).
    return {p.x * scale_, screenHeight_ - p.y * scale_};
}

SDL_FRect DrawSpace::ScreenRect(const engine::Rect& rect) const {
    // Only the centre goes through the rotation; the size stays upright. Copy relies on this: SDL
    // turns the target about its own centre, which is then already in place.
    const SDL_FPoint centre = ToScreen(rect.center());
    const float width = rect.width * scale_;
    const float height = rect.height * scale_;
    return {centre.x - width / 2, centre.y - height / 2, width, height};
}

void DrawSpace::Copy(SDL_Texture* texture, const SDL_Rect* source, const engine::Rect& rect, media::Color32 tint,
                     bool opaqueTexels) const {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // An opaque tint over opaque texels leaves nothing of the background, so blending can be left
    // out.
    const bool blend = !opaqueTexels || tint.a < 255;
    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    const SDL_FRect target = ScreenRect(rect);
    if (!turned()) {
        SDL_RenderCopyF(target_, texture, source, &target);
    } else {
        // SDL turns clockwise on screen, which is counter-clockwise seen with y growing upwards.
        SDL_RenderCopyExF(target_, texture, source, &target, -rotation_.degrees, nullptr, SDL_FLIP_NONE);
    }
}

void DrawSpace::Fill(const engine::Rect& rect, media::Color32 tint) const {
    const SDL_FRect target = ScreenRect(rect);
    const bool blend = tint.a < 255;
    // SDL's software renderer blends a fill over ten times slower than our own loop on its surface.
    if (blend && pixels_ && BlendFillOnSurface(target_, pixels_, target, {tint.r, tint.g, tint.b, tint.a})) return;
    SDL_SetRenderDrawBlendMode(target_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(target_, &target);
}

void DrawSpace::Fan(SDL_Texture* texture, const std::vector<engine::Vec2>& points,
                    const std::vector<engine::Vec2>& texCoords, media::Color32 tint) const {
    if (points.size() < 3) return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Points without a texture coordinate get (0, 0), so an untextured fan can pass an empty
        // list.
        const engine::Vec2 uv = i < texCoords.size() ? texCoords[i] : engine::Vec2{};
        vertices.push_back({ToScreen(points[i]), {tint.r, tint.g, tint.b, tint.a}, {uv.x, uv.y}});
    }
    std::vector<int> indices;
    indices.reserve((points.size() - 2) * 3);
    // Five points give three triangles: 0 1 2, 0 2 3 and 0 3 4.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (texture) {
        // The vertex colours carry the tint: clear what earlier copies left on the texture.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // SDL uses the renderer's blend mode for geometry without a texture, and the texture's own
    // mode otherwise.
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(target_, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace render
