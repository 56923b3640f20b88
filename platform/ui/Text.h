#pragma once
// A text label. The text is logical UTF-8; its layout is computed on demand from the font metrics in
// use, whether the label is active, drawn or neither.
#include <string>

#include "platform/engine/Vector.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextGenerationSettings.h"
#include "platform/ui/TextLayout.h"

namespace ui {

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }  // labels are dark grey unless set

    std::string text;
    std::string fontName = kDefaultFontName;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The label's own settings.
    TextGenerationSettings GenerationSettings() const;
    // The text laid out in the label's own (unscaled) rectangle.
    TextLayout Layout() const;
    // The text laid out in a rectangle of `size` with other settings.
    TextLayout LayoutIn(engine::Vec2 size, const TextGenerationSettings& settings) const;
};

}  // namespace ui
