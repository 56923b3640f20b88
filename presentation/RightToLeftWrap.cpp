/*
 * Splits the logical text at newlines, lets the label lay out each shaped paragraph to find its
 * line breaks, then puts each line in display order. The label's text is scratch space during the
 * loop and receives the joined result only at the end.
 */
#include "presentation/RightToLeftWrap.h"

#include <string>
#include <vector>

#include "platform/text/Utf8.h"
#include "platform/ui/CanvasSpace.h"

namespace {

bool IsBlank(char32_t c) { return c == ' ' || c == '\t'; }

void AppendTrimmed(std::string& out, const std::u32string& line) {
    size_t from = 0;
    size_t to = line.size();
    while (from < to && IsBlank(line[from])) ++from;
    while (to > from && IsBlank(line[to - 1])) --to;
    for (size_t i = from; i < to; ++i) text::AppendUtf8(out, line[i]);
}

std::string Utf8Of(const std::u32string& codePoints) {
    std::string out;
    // Only a first guess at the size: Hebrew and basic Arabic letters take two bytes each, and
    // longer characters make the string grow.
    out.reserve(codePoints.size() * 2);
    for (char32_t c : codePoints) text::AppendUtf8(out, c);
    return out;
}

}  // namespace

void WrapRightToLeft(ui::Text& layoutLabel, std::string_view logical, text::ShapingOptions options) {
    const engine::Rect rect = ui::LocalRect(layoutLabel.gameObject());
    ui::TextGenerationSettings settings = layoutLabel.GenerationSettings();
    settings.verticalOverflow = ui::VerticalWrapMode::Overflow;  // every line, also those below the rectangle

    std::string result;
    size_t from = 0;
    // The <= gives an empty text, or the empty paragraph after a final newline, its own pass; the
    // pass that finds no newline sets from to size() + 1 and so ends the loop.
    while (from <= logical.size()) {
        size_t newline = logical.find('\n', from);
        if (newline == std::string_view::npos) newline = logical.size();
        const std::vector<char32_t> codePoints = text::DecodeUtf8(logical.substr(from, newline - from));
        const text::RightToLeftParagraph paragraph({codePoints.data(), codePoints.size()}, options);
        // Measured in shaped form, because joined letters differ in width from separate ones; the
        // line starts below are therefore indexes into shaped().
        layoutLabel.text = Utf8Of(paragraph.shaped());
        const ui::TextLayout layout = layoutLabel.LayoutIn({rect.width, rect.height}, settings);
        for (size_t k = 0; k < layout.lines.size(); ++k) {
            const size_t start = layout.lines[k].startCharIdx;
            // A line ends where the next begins and the last takes the rest: starts 0 and 12 in 20
            // characters give 0..12 and 12..20.
            const size_t end = k + 1 < layout.lines.size() ? layout.lines[k + 1].startCharIdx : paragraph.shaped().size();
            AppendTrimmed(result, paragraph.DisplayLine(start, end));
            result += '\n';
        }
        if (layout.lines.empty()) result += '\n';  // a blank paragraph keeps its empty line
        from = newline + 1;
    }
    while (!result.empty() && result.back() == '\n') result.pop_back();
    layoutLabel.text = std::move(result);
}
