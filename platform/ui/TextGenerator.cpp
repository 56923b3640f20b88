/*
 * Turns a UTF-8 text into placed lines: it decodes the text, chooses a font size, measures each
 * code point, breaks lines, drops those that do not fit and aligns the rest. Best fit runs the
 * same measuring and breaking for its trial sizes, so its choice agrees with the final lines. The
 * widths stay parallel to the code points throughout, which lets one index serve both.
 */
#include "platform/ui/TextGenerator.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/text/Utf8.h"

namespace ui {
namespace {

// Room for rounding when a width or height is compared with the rectangle.
constexpr float kTolerance = 0.01f;

// The text measured at one font size.
struct Measured {
    std::vector<float> widths;  // per code point
    float lineHeight = 0;
    float lineStep = 0;         // top of one line to the next, with the line spacing
};

Measured Measure(const std::vector<char32_t>& codePoints, const TextGenerationSettings& settings, int size,
                 FontMetrics& metrics) {
    const Font font{settings.fontName, settings.fontStyle, size};
    Measured measured;
    measured.widths.reserve(codePoints.size());
    // A '\n' gets a zero entry rather than none, or later indices would shift.
    for (char32_t c : codePoints) measured.widths.push_back(c == '\n' ? 0.0f : metrics.Advance(font, c));
    measured.lineHeight = metrics.LineHeight(font);
    measured.lineStep = measured.lineHeight * settings.lineSpacing;
    return measured;
}

// Line spacing counts between lines but not after the last: three lines of height 20 with spacing
// 1.5 take 2 × 30 + 20 = 80.
float BlockHeight(size_t lineCount, const Measured& measured) {
    return lineCount == 0 ? 0.0f : static_cast<float>(lineCount - 1) * measured.lineStep + measured.lineHeight;
}

float WidestLine(const std::vector<TextLine>& lines) {
    float widest = 0;
    for (const auto& line : lines) widest = std::max(widest, line.width);
    return widest;
}

// Splits the text into lines (start, count and width only). With `wrap` off only '\n' breaks.
std::vector<TextLine> BreakLines(const std::vector<char32_t>& codePoints, const std::vector<float>& widths,
                                 bool wrap, float maxWidth) {
    std::vector<TextLine> lines;
    const int count = static_cast<int>(codePoints.size());
    // An empty text has no lines, whereas a text ending in '\n' gets an empty last line.
    if (count == 0) return lines;
    int start = 0;
    float width = 0;
    int breakAt = -1;    // first space of the line's last run of spaces
    int resumeAt = -1;   // first character after that run
    float widthAtBreak = 0;
    auto endLine = [&](int shown, float shownWidth, int next) {
        lines.push_back({start, shown, shownWidth});
        start = next;
        breakAt = -1;
    };
    auto widthFromStart = [&](int end) { return std::accumulate(widths.begin() + start, widths.begin() + end, 0.0f); };
    for (int i = 0; i < count; ++i) {
        const char32_t c = codePoints[i];
        if (c == '\n') {
            endLine(i - start, width, i + 1);
            width = 0;
            continue;
        }
        // The first character of a line is accepted however wide it is, so every break makes
        // progress.
        const auto overflows = [&] { return i > start && width + widths[i] > maxWidth + kTolerance; };
        // A space does not trigger a break; it may hang past the edge until the next other
        // character does. With advances of 6 and a width of 20, "ab cde" reaches 18 after the
        // space, and 'c' would make 24, so the line ends as "ab" with width 12 and the next starts
        // at 'c'.
        if (wrap && c != ' ' && overflows()) {
            // A run of spaces at the very start of a line is no break point, since breaking there
            // would leave an empty line.
            if (breakAt > start)
                endLine(breakAt - start, widthAtBreak, resumeAt);
            else
                endLine(i - start, width, i);
            // The characters between the new start and i were already passed, so their widths are
            // added up again for the new line.
            width = widthFromStart(i);
            if (overflows()) {  // the word carried over is itself too wide
                endLine(i - start, width, i);
                width = 0;
            }
        }
        if (c == ' ') {
            // Testing i == start first keeps the lookup of i - 1 from reading before the text.
            if (i == start || codePoints[i - 1] != ' ') {
                breakAt = i;
                widthAtBreak = width;
            }
            resumeAt = i + 1;
        }
        width += widths[i];
    }
    endLine(count - start, width, count);
    return lines;
}

bool Fits(const std::vector<char32_t>& codePoints, engine::Vec2 size, const TextGenerationSettings& settings,
          int fontSize, FontMetrics& metrics) {
    const Measured measured = Measure(codePoints, settings, fontSize, metrics);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    const auto lines = BreakLines(codePoints, measured.widths, wrap, size.x);
    return BlockHeight(lines.size(), measured) <= size.y + kTolerance && WidestLine(lines) <= size.x + kTolerance;
}

// Tries sizes from the largest down and stops at the first that fits. The smallest is returned
// untested, so the text may still overflow at that size. A minimum below 1 counts as 1, and a
// maximum below the minimum counts as the minimum.
int BestFitSize(const std::vector<char32_t>& codePoints, engine::Vec2 size, const TextGenerationSettings& settings,
                FontMetrics& metrics) {
    const int smallest = std::max(1, settings.resizeTextMinSize);
    const int largest = std::max(smallest, settings.resizeTextMaxSize);
    for (int fontSize = largest; fontSize > smallest; --fontSize)
        if (Fits(codePoints, size, settings, fontSize, metrics)) return fontSize;
    return smallest;
}

}  // namespace

TextLayout GenerateTextLayout(std::string_view text, engine::Vec2 size, const TextGenerationSettings& settings,
                              FontMetrics& metrics) {
    const std::vector<char32_t> codePoints = text::DecodeUtf8(text);
    TextLayout layout;
    layout.fontSize = settings.resizeTextForBestFit ? BestFitSize(codePoints, size, settings, metrics)
                                                    : std::max(1, settings.fontSize);
    layout.fontSizeUsedForBestFit = layout.fontSize;

    Measured measured = Measure(codePoints, settings, layout.fontSize, metrics);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;
    std::vector<TextLine> lines = BreakLines(codePoints, measured.widths, wrap, size.x);
    // Taken before truncation, so it reports the height the whole text needs.
    layout.preferredHeight = BlockHeight(lines.size(), measured);
    // Wrapped lines would hide the natural width, so the text is broken again at '\n' alone; the
    // width of 0 is ignored with wrapping off.
    layout.preferredWidth = WidestLine(wrap ? BreakLines(codePoints, measured.widths, false, 0) : lines);

    // Whole lines go from the end; a rectangle lower than one line shows none.
    if (settings.verticalOverflow == VerticalWrapMode::Truncate)
        while (!lines.empty() && BlockHeight(lines.size(), measured) > size.y + kTolerance) lines.pop_back();

    // Uses the lines left after truncation. Two lines filling 40 of a height of 100 start at 30
    // when centred; a block taller than the rectangle gives a negative top unless aligned to the
    // upper edge.
    const float blockTop = (size.y - BlockHeight(lines.size(), measured)) * VerticalShare(settings.alignment);
    for (size_t i = 0; i < lines.size(); ++i) {
        TextLine& line = lines[i];
        line.height = measured.lineHeight;
        line.top = blockTop + static_cast<float>(i) * measured.lineStep;
        line.left = (size.x - line.width) * HorizontalShare(settings.alignment);
    }
    layout.lines = std::move(lines);
    layout.characterWidths = std::move(measured.widths);
    return layout;
}

}  // namespace ui
