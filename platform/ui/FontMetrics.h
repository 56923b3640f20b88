#pragma once
// How wide each character is and how tall a line is, for a font at a size. Text layout asks only this,
// so the same text lays out the same way headless and in a window.
#include <string>

namespace ui {

inline constexpr const char* kDefaultFontName = "DejaVuSans";
// Arabic letters, marks and presentation forms are measured and drawn in this font, unless a label's
// own font is an Arabic one.
inline constexpr const char* kArabicFontName = "NotoSansArabic";

enum class FontStyle { Normal, Bold };

// A logical font ("DejaVuSans", "NotoNaskhArabic") in a style at a size in canvas units.
struct Font {
    std::string name = kDefaultFontName;
    FontStyle style = FontStyle::Normal;
    int size = 14;
};

// Whether `codePoint` is measured and drawn in the Arabic font rather than in `fontName`.
inline bool UsesArabicFont(const std::string& fontName, char32_t codePoint) {
    const bool arabic = (codePoint >= 0x0600 && codePoint <= 0x06FF) || (codePoint >= 0x0750 && codePoint <= 0x077F) ||
                        (codePoint >= 0x08A0 && codePoint <= 0x08FF) || (codePoint >= 0xFB50 && codePoint <= 0xFDFF) ||
                        (codePoint >= 0xFE70 && codePoint <= 0xFEFC);
    return arabic && fontName.find("Arabic") == std::string::npos;
}

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point.
    virtual float Advance(const Font& font, char32_t codePoint) = 0;
    // Distance from one line's top to the next line's top at a line spacing of 1.
    virtual float LineHeight(const Font& font) = 0;
    // Distance from a line's top to its baseline.
    virtual float Ascent(const Font& font) = 0;
};

}  // namespace ui
