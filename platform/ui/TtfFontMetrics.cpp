/*
 * Answers metric queries from font files, caching at each step. A request goes through Open, which
 * resolves name and style to a file, then file and size to an open font, whose glyph advances are
 * stored as they are asked for. Failures are cached as well, as an empty path or a null font, and
 * the query then falls to the fixed-width metrics.
 */
#include "platform/ui/TtfFontMetrics.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include "platform/engine/Log.h"

namespace ui {
namespace {

// FreeType is started once for the whole process and kept until it exits, since the renderer draws
// with the same library.
bool TtfReady() {
    // The static runs the start-up once and keeps its result, so a failed start is neither retried
    // nor logged again.
    static const bool ready = [] {
        if (TTF_Init() == 0) return true;
        engine::Log::Error("Fonts: SDL2_ttf could not start (", TTF_GetError(), "); using fixed-width metrics");
        return false;
    }();
    return ready;
}

// Order is preference: a bold request falls back to the regular files when no bold one exists.
std::vector<std::string> CandidateFileNames(const std::string& name, FontStyle style) {
    std::vector<std::string> names;
    if (style == FontStyle::Bold) names.push_back(name + "-Bold.ttf");
    names.push_back(name + ".ttf");
    names.push_back(name + "-Regular.ttf");
    return names;
}

}  // namespace

// Owns one font at one size and closes it on destruction, so copying is barred to prevent a second
// close.
struct TtfFontMetrics::OpenFont {
    TTF_Font* font = nullptr;
    float lineHeight = 0;
    float ascent = 0;
    std::unordered_map<char32_t, float> advances;

    explicit OpenFont(TTF_Font* opened) : font(opened) {
        TTF_SetFontKerning(font, 0);  // advances are summed glyph by glyph, never kerned
        lineHeight = static_cast<float>(TTF_FontLineSkip(font));
        ascent = static_cast<float>(TTF_FontAscent(font));
    }
    ~OpenFont() { TTF_CloseFont(font); }
    OpenFont(const OpenFont&) = delete;
    OpenFont& operator=(const OpenFont&) = delete;

    float Advance(char32_t codePoint) {
        auto [it, added] = advances.try_emplace(codePoint, 0.0f);
        // A glyph whose metrics cannot be read keeps the 0 inserted above and is not asked for
        // again.
        if (added) {
            int minX, maxX, minY, maxY, advance = 0;
            if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0)
                it->second = static_cast<float>(advance);
        }
        return it->second;
    }
};

std::vector<std::filesystem::path> TtfFontMetrics::DefaultFontFolders() {
    std::vector<std::filesystem::path> folders;
    // Placed first, so its files win over same-named ones in the system folders; an empty variable
    // is ignored.
    if (const char* extra = std::getenv("QUIZ_FONT_DIR"); extra && *extra) folders.emplace_back(extra);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/truetype/noto");
    return folders;
}

TtfFontMetrics::TtfFontMetrics(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {}

// Defined here because destroying the map's OpenFont pointers needs the complete type.
TtfFontMetrics::~TtfFontMetrics() = default;

std::filesystem::path TtfFontMetrics::FindFontFile(const std::string& name, FontStyle style) const {
    std::error_code error;
    // File names are the outer loop, so a bold file in the last folder beats a regular one in the
    // first. The error code overload makes an unreadable folder count as a miss instead of
    // throwing.
    for (const auto& fileName : CandidateFileNames(name, style))
        for (const auto& folder : folders_)
            if (auto path = folder / fileName; std::filesystem::is_regular_file(path, error)) return path;
    return {};
}

const std::string& TtfFontMetrics::ResolvedFile(const Font& font) {
    auto [it, added] = files_.try_emplace({font.name, font.style});
    // Only the first request for a name and style searches the disk, so a font file added later
    // goes unnoticed.
    if (added) {
        it->second = FindFontFile(font.name, font.style).string();
        if (it->second.empty())
            engine::Log::Error("Fonts: no font file for ", font.name, "; using fixed-width metrics");
    }
    return it->second;
}

TtfFontMetrics::OpenFont* TtfFontMetrics::Open(const Font& font) {
    // hasLast_ keeps the default-made lastRequest_ from matching before any answer exists. The
    // kept pointer stays valid because open_ owns its fonts through unique_ptr and nothing here
    // erases them.
    if (hasLast_ && lastRequest_.size == font.size && lastRequest_.style == font.style && lastRequest_.name == font.name)
        return lastOpen_;
    OpenFont* open = nullptr;
    const std::string& file = ResolvedFile(font);
    if (!file.empty() && TtfReady()) {
        const int size = std::max(1, font.size);
        // A failed open leaves a null entry, so the same file and size is not tried again.
        auto [it, added] = open_.try_emplace({file, size});
        if (added) {
            if (TTF_Font* opened = TTF_OpenFont(file.c_str(), size))
                it->second = std::make_unique<OpenFont>(opened);
            else
                engine::Log::Error("Fonts: cannot open ", file, " (", TTF_GetError(), "); using fixed-width metrics");
        }
        open = it->second.get();
    }
    lastRequest_ = font;
    lastOpen_ = open;
    hasLast_ = true;
    return open;
}

float TtfFontMetrics::Advance(const Font& font, char32_t codePoint) {
    // Chosen per code point, so one text can mix two fonts; line height and ascent still come from
    // the requested font.
    if (UsesArabicFont(font.name, codePoint)) return Advance({kArabicFontName, font.style, font.size}, codePoint);
    OpenFont* open = Open(font);
    return open ? open->Advance(codePoint) : fallback_.Advance(font, codePoint);
}

float TtfFontMetrics::LineHeight(const Font& font) {
    OpenFont* open = Open(font);
    return open ? open->lineHeight : fallback_.LineHeight(font);
}

float TtfFontMetrics::Ascent(const Font& font) {
    OpenFont* open = Open(font);
    return open ? open->ascent : fallback_.Ascent(font);
}

}  // namespace ui
