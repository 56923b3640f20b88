#pragma once
// Glyph textures drawn by SDL2_ttf, kept per font file, pixel size, code point and colour. Each is
// drawn in its label's colour, since SDL's software renderer blends a tinted copy at half the speed
// of a plain one; labels use few colours. Fonts are found the way the text metrics find them, and
// kerning is off, as in the layout.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/media/Color.h"
#include "platform/ui/FontMetrics.h"
#include "platform/ui/TtfFontMetrics.h"

namespace render {

struct Glyph {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (a space, or a glyph SDL2_ttf cannot draw)
    int width = 0;
    int height = 0;
    // The texture's upper-left corner from the pen at the line's top, in pixels, y going down.
    int left = 0;
    int top = 0;
};

class GlyphCache {
public:
    class Face;

    explicit GlyphCache(SDL_Renderer* target);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The font at `pixelSize`, opened on first use; nullptr (logged once) when it cannot be found or opened.
    Face* Open(const std::string& name, ui::FontStyle style, int pixelSize);
    // The glyph in `color` (its alpha is ignored: faded labels tint the glyph's alpha when drawn).
    const Glyph& Get(Face& face, char32_t codePoint, media::Color32 color);
    // Distance in pixels from a line's top to its baseline in the face.
    int Ascent(Face& face) const;
    // Frees every glyph and font, as when the screen scale changes and other pixel sizes are needed.
    void Clear();

private:
    const std::string& FontFile(const std::string& name, ui::FontStyle style);

    SDL_Renderer* target_;
    bool ttfReady_ = false;
    ui::TtfFontMetrics finder_;                                            // font file look-up
    std::map<std::pair<std::string, ui::FontStyle>, std::string> files_;  // empty: not found
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;  // by file and pixel size; null: failed
};

}  // namespace render
