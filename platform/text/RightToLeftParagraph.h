#pragma once
// One paragraph of right-to-left text prepared for drawing glyph by glyph, on GNU FriBidi: Arabic
// letters take their joining presentation forms (lam-alef as one ligature, with the filler FriBidi
// leaves in the place of one of its letters removed), mirrored characters are mirrored, and any range
// of it can be put in display order (left to right) as one line of the paragraph. The paragraph reads
// right to left unless its first letter is a left-to-right one (a Latin name or text), and right to
// left when it has no letter at all.
// The renderer draws the code points as they come, so the result must never be shaped again.
#include <string>
#include <string_view>
#include <cstdint>
#include <vector>

namespace text {

struct ShapingOptions {
    bool showTashkeel = false;     // keep the diacritic marks (off: they are removed)
    bool useHinduNumbers = false;  // write the digits 0-9 as Arabic-Indic digits
};

class RightToLeftParagraph {
public:
    // `logical` must hold no '\n'.
    RightToLeftParagraph(std::u32string_view logical, ShapingOptions options);

    // The shaped code points, still in logical order: line breaking works on these.
    const std::u32string& shaped() const { return shaped_; }
    // The shaped code points [start, end) reordered as one line for display.
    std::u32string DisplayLine(size_t start, size_t end) const;

private:
    std::u32string shaped_;
    // FriBidi's bidi types, embedding levels and resolved paragraph direction.
    std::vector<uint32_t> types_;
    std::vector<int8_t> levels_;
    uint32_t direction_;
};

}  // namespace text
