/*
 * Finds and opens fonts, and draws each glyph once per colour into a texture that later requests
 * share. Open resolves a name and style to a file and returns the Face for that file and size; Get
 * then looks up or draws a glyph in it. Failures are stored like successes, so they are not tried
 * again on each request. Faces and glyphs handed out last until Clear or destruction, and the
 * renderer must outlive the cache, since SDL destroys a renderer's textures with it.
 */
#include "platform/render/GlyphCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace render {

class GlyphCache::Face {
public:
    explicit Face(TTF_Font* font) : font_(font) { TTF_SetFontKerning(font_, 0); }
    ~Face() {
        for (auto& [codePoint, glyph] : glyphs_)
            if (glyph.texture) SDL_DestroyTexture(glyph.texture);
        TTF_CloseFont(font_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    int Ascent() const { return TTF_FontAscent(font_); }

    const Glyph& Get(SDL_Renderer* target, char32_t codePoint, media::Color32 color) {
        // The colour takes the low 24 bits and the code point those above, so no two pairs share a
        // key. Alpha is left out, as glyphs are drawn opaque.
        const uint64_t key = static_cast<uint64_t>(codePoint) << 24 | color.r << 16 | color.g << 8 | color.b;
        auto [it, added] = glyphs_.try_emplace(key);
        // A glyph that cannot be drawn is stored with a null texture. The returned reference
        // survives later insertions, because unordered_map does not move its elements.
        if (added) it->second = Draw(target, codePoint, color);
        return it->second;
    }

private:
    Glyph Draw(SDL_Renderer* target, char32_t codePoint, media::Color32 color) const {
        Glyph glyph;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (codePoint <= ' ' || TTF_GlyphMetrics32(font_, codePoint, &minX, &maxX, &minY, &maxY, &advance) != 0)
            return glyph;
        SDL_Surface* surface = TTF_RenderGlyph32_Blended(font_, codePoint, {color.r, color.g, color.b, 255});
        if (!surface) return glyph;
        glyph.texture = SDL_CreateTextureFromSurface(target, surface);
        glyph.width = surface->w;
        glyph.height = surface->h;
        SDL_FreeSurface(surface);
        // SDL2_ttf puts the pen at the surface's left edge unless the glyph reaches left of it, and
        // the line's top at the surface's top unless the glyph rises above the ascent.
        glyph.left = std::min(0, minX);
        // With an ascent of 25 and a glyph reaching 30 above the baseline, top is -5; a glyph
        // within the ascent gets 0.
        glyph.top = -std::max(0, maxY - TTF_FontAscent(font_));
        if (glyph.texture) SDL_SetTextureBlendMode(glyph.texture, SDL_BLENDMODE_BLEND);
        return glyph;
    }

    TTF_Font* font_;
    std::unordered_map<uint64_t, Glyph> glyphs_;  // by code point and colour
};

GlyphCache::GlyphCache(SDL_Renderer* target) : target_(target) {
    ttfReady_ = TTF_Init() == 0;  // counted: paired with TTF_Quit below
    if (!ttfReady_) engine::Log::Error("Render: SDL2_ttf could not start (", TTF_GetError(), "); labels not drawn");
}

GlyphCache::~GlyphCache() {
    // Fonts must be closed before TTF_Quit shuts the library down, and the member's own destructor
    // would run too late.
    faces_.clear();
    if (ttfReady_) TTF_Quit();
}

// files_ is kept, since where a font file lies does not depend on the pixel size.
void GlyphCache::Clear() { faces_.clear(); }

int GlyphCache::Ascent(Face& face) const { return face.Ascent(); }

const std::string& GlyphCache::FontFile(const std::string& name, ui::FontStyle style) {
    auto [it, added] = files_.try_emplace({name, style});
    if (added) {
        it->second = finder_.FindFontFile(name, style).string();
        if (it->second.empty()) engine::Log::Error("Render: no font file for ", name, "; its labels are not drawn");
    }
    return it->second;
}

GlyphCache::Face* GlyphCache::Open(const std::string& name, ui::FontStyle style, int pixelSize) {
    if (!ttfReady_) return nullptr;
    const std::string& file = FontFile(name, style);
    if (file.empty()) return nullptr;
    // Keyed by file, so names that resolve to the same file share a face. A size below 1 is raised
    // to 1.
    auto [it, added] = faces_.try_emplace({file, std::max(1, pixelSize)});
    if (added) {
        // If the font does not open, the entry stays null and later calls return nullptr without
        // another log line, until Clear.
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), it->first.second))
            it->second = std::make_unique<Face>(font);
        else
            engine::Log::Error("Render: cannot open ", file, " (", TTF_GetError(), ")");
    }
    return it->second.get();
}

const Glyph& GlyphCache::Get(Face& face, char32_t codePoint, media::Color32 color) {
    return face.Get(target_, codePoint, color);
}

}  // namespace render
