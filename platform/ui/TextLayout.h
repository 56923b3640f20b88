#pragma once
// The result of laying a text out in a rectangle. Character indices count code points of the text.
#include <vector>

namespace ui {

struct TextLine {
    int startCharIdx = 0;  // first code point of the line
    int characterCount = 0;  // code points shown, without the space or '\n' the line broke at
    float width = 0;         // sum of the shown characters' advances
    float height = 0;        // the font's line height
    float left = 0;          // from the rectangle's left edge, by the alignment
    float top = 0;           // from the rectangle's top edge downwards, by the alignment
};

struct TextLayout {
    std::vector<TextLine> lines;          // the lines shown (truncation drops those below the rectangle)
    std::vector<float> characterWidths;   // advance of every code point of the text; 0 for '\n'
    int fontSize = 0;                     // the size the lines were laid out at
    int fontSizeUsedForBestFit = 0;       // the size best fit chose, or the label's size without best fit
    float preferredWidth = 0;             // the longest line when nothing wraps
    float preferredHeight = 0;            // every line wrapped at the rectangle's width, none truncated
};

}  // namespace ui
