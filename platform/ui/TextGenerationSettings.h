#pragma once
// Everything besides the text and the rectangle that decides a text layout.
#include <string>

#include "platform/ui/FontMetrics.h"
#include "platform/ui/TextAnchor.h"

namespace ui {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

struct TextGenerationSettings {
    std::string fontName = kDefaultFontName;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    // Best fit: the largest size in [min, max] at which the text fits the rectangle.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
};

}  // namespace ui
