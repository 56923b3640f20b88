/*
 * Paints once, at start, in the order below, so a plain label in two lists keeps the later colour.
 */
#include "presentation/TextColorsHolder1.h"

#include "presentation/PaintLabels.h"

void TextColorsHolder1::Start() {
    PaintLabels(textsColor1, color1);
    PaintLabels(textsColor2, color2);
    PaintLabels(textsColor3, color3);
    PaintLabels(textsColor4, color4);
    PaintLabels(inputTextPlaceholders, colorInputTextPlaceholders);
    PaintLabels(inputRichTextHolders, colorInputRichText);
}
