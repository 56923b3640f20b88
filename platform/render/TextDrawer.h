#pragma once
// Draws text labels glyph by glyph where their layout puts them: each line from its left offset and
// its top (measured down from the label's top), the pen moving by the layout's character widths.
// Glyphs are drawn at the label's font size times the canvas scale, so they stay sharp on any screen;
// a label's own scale (a tween's punch) stretches them.
#include <SDL.h>

#include "platform/engine/Vector.h"
#include "platform/render/DrawSpace.h"
#include "platform/render/GlyphCache.h"
#include "platform/ui/Text.h"

namespace render {

class TextDrawer {
public:
    explicit TextDrawer(SDL_Renderer* target) : glyphs_(target) {}

    // `rect` is the label's rectangle in canvas units as drawn; `alpha` multiplies the colour's.
    void Draw(const ui::Text& label, const engine::Rect& rect, float alpha, const DrawSpace& space);
    GlyphCache& glyphs() { return glyphs_; }

private:
    GlyphCache glyphs_;
};

}  // namespace render
