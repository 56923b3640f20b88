#pragma once
// Metrics read from TrueType fonts through SDL2_ttf. A logical font name is looked up as
// "<name>.ttf" or "<name>-Regular.ttf" (bold: "<name>-Bold.ttf" first) in a list of folders.
// Each file is opened once per size and kept; a font that cannot be found or opened is logged once
// and measured with the fixed-width stub metrics instead.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/StubFontMetrics.h"

namespace ui {

class TtfFontMetrics : public FontMetrics {
public:
    // $QUIZ_FONT_DIR when set, then the folders of Debian's DejaVu and Noto font packages.
    static std::vector<std::filesystem::path> DefaultFontFolders();

    explicit TtfFontMetrics(std::vector<std::filesystem::path> folders = DefaultFontFolders());
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    float Advance(const Font& font, char32_t codePoint) override;
    float LineHeight(const Font& font) override;
    float Ascent(const Font& font) override;

    // The file a logical font resolves to; empty when no folder has it.
    std::filesystem::path FindFontFile(const std::string& name, FontStyle style) const;

private:
    struct OpenFont;
    // The font for `font`, opened on first use; nullptr when it is missing (use the stub metrics).
    OpenFont* Open(const Font& font);
    const std::string& ResolvedFile(const Font& font);

    std::vector<std::filesystem::path> folders_;
    std::map<std::pair<std::string, FontStyle>, std::string> files_;        // empty: not found
    std::map<std::pair<std::string, int>, std::unique_ptr<OpenFont>> open_;  // by file and size
    // Layout asks for one font many times in a row; the last answer is kept at hand.
    Font lastRequest_;
    OpenFont* lastOpen_ = nullptr;
    bool hasLast_ = false;
    StubFontMetrics fallback_;
};

}  // namespace ui
