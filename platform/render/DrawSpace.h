#pragma once
// Where canvas points land on a drawing target: scaled to pixels, y flipped (pixel rows count down
// from the top while canvas y grows upwards), after the z rotations of the objects above.
#include <SDL.h>

#include <vector>

#include "platform/engine/Vector.h"
#include "platform/media/Color.h"
#include "platform/render/PlaneRotation.h"

namespace render {

class DrawSpace {
public:
    // `pixels`: the surface `target` draws into, where it is a software renderer on a surface of ours;
    // blended fills are then done on its pixels directly. Null for any other target.
    DrawSpace(SDL_Renderer* target, SDL_Surface* pixels, float scale, float screenHeight)
        : target_(target), pixels_(pixels), scale_(scale), screenHeight_(screenHeight) {}

    float scale() const { return scale_; }
    // This space with the plane first turned `degrees` counter-clockwise about `pivot` (canvas units).
    DrawSpace TurnedAbout(engine::Vec2 pivot, float degrees) const;
    SDL_FPoint ToScreen(engine::Vec2 canvasPoint) const;

    bool turned() const { return rotation_.degrees != 0; }
    // Where `rect` lands in pixels before any turn.
    SDL_FRect ScreenRect(const engine::Rect& rect) const;

    // Draws the `source` texels of `texture` (all of it when null) over `rect`, tinted, turned with the
    // space. Opaque texels under an opaque tint are copied without blending, which is much cheaper.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const engine::Rect& rect, media::Color32 tint,
              bool opaqueTexels = false) const;
    // Fills `rect` with the tint; only for a space that is not turned.
    void Fill(const engine::Rect& rect, media::Color32 tint) const;
    // Draws the triangles (points[0], points[i], points[i + 1]); texCoords give each point's place in the
    // texture (0..1, top row first). A null texture fills with the tint alone.
    void Fan(SDL_Texture* texture, const std::vector<engine::Vec2>& points, const std::vector<engine::Vec2>& texCoords,
             media::Color32 tint) const;

private:
    SDL_Renderer* target_;
    SDL_Surface* pixels_;
    float scale_;
    float screenHeight_;
    PlaneRotation rotation_;
};

}  // namespace render
