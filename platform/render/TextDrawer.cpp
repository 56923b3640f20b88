/*
 * Turns a label's layout into glyph copies, converting between two units: the layout and the pen
 * work in canvas units, the glyph cache in whole pixels at the canvas scale. Nothing is drawn for
 * a label that is invisible, empty or without a usable font.
 */
#include "platform/render/TextDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/Utf8.h"
#include "platform/ui/CanvasSpace.h"

namespace render {

void TextDrawer::Draw(const ui::Text& label, const engine::Rect& rect, float alpha, const DrawSpace& space) {
    media::Color tint = label.DrawnColor();
    tint.a *= alpha;
    const media::Color32 tint32 = tint.ToColor32();
    if (tint32.a == 0 || label.text.empty()) return;

    const ui::TextLayout layout = label.Layout();
    if (layout.lines.empty()) return;
    // A font size of 30 at scale 1.5 asks for 45-pixel glyphs.
    const int pixelSize = static_cast<int>(std::lround(layout.fontSize * space.scale()));
    GlyphCache::Face* face = glyphs_.Open(label.fontName, label.fontStyle, pixelSize);
    if (!face) return;
    // Arabic letters come from the Arabic font, opened when the first one is met, on the label's baseline.
    GlyphCache::Face* arabicFace = nullptr;
    float arabicDrop = 0;

    // The layout is made in the label's unscaled rectangle; the drawn one may be scaled.
    const engine::Rect local = ui::LocalRect(label.gameObject());
    // A label laid out 200 wide and drawn 220 wide gets 1.1; an empty side counts as unscaled,
    // which avoids dividing by zero.
    const float scaleX = local.width > 0 ? rect.width / local.width : 1;
    const float scaleY = local.height > 0 ? rect.height / local.height : 1;
    const float pixel = 1 / space.scale();  // one glyph pixel in canvas units
    const std::vector<char32_t> codePoints = text::DecodeUtf8(label.text);
    // The shorter length bounds the index into both arrays.
    const int count = static_cast<int>(std::min(codePoints.size(), layout.characterWidths.size()));

    for (const ui::TextLine& line : layout.lines) {
        const float top = rect.yMax() - line.top * scaleY;
        float pen = rect.x + line.left * scaleX;
        for (int i = line.startCharIdx; i < line.startCharIdx + line.characterCount && i < count; ++i) {
            GlyphCache::Face* drawnFace = face;
            float drop = 0;
            if (ui::UsesArabicFont(label.fontName, codePoints[i])) {
                // If the Arabic font fails to open, the letter is drawn with the label's font and
                // the next Arabic letter tries again. With ascents of 40 and 34 pixels, Arabic
                // glyphs move down 6 to share the baseline.
                if (!arabicFace && (arabicFace = glyphs_.Open(ui::kArabicFontName, label.fontStyle, pixelSize)))
                    arabicDrop = static_cast<float>(glyphs_.Ascent(*face) - glyphs_.Ascent(*arabicFace)) * pixel * scaleY;
                if (arabicFace) {
                    drawnFace = arabicFace;
                    drop = arabicDrop;
                }
            }
            const Glyph& glyph = glyphs_.Get(*drawnFace, codePoints[i], tint32);
            if (glyph.texture) {
                const float width = glyph.width * pixel * scaleX;
                const float height = glyph.height * pixel * scaleY;
                const float left = pen + glyph.left * pixel * scaleX;
                const float glyphTop = top - drop - glyph.top * pixel * scaleY;
                // The colour went to the cache with Get, so the copy is tinted white and adds only
                // the alpha.
                space.Copy(glyph.texture, nullptr, {left, glyphTop - height, width, height}, {255, 255, 255, tint32.a});
            }
            // The pen moves even where there is no texture to draw.
            pen += layout.characterWidths[i] * scaleX;
        }
    }
}

}  // namespace render
