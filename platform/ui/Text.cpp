/*
 * Gathers the label's fields into settings and hands them, with a size and the current font
 * metrics, to GenerateTextLayout. Nothing is cached, so every call lays the text out again from
 * the present field values.
 */
#include "platform/ui/Text.h"

#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/TextGenerator.h"

namespace ui {

// A field not copied here would keep the struct's default and have no effect on Layout.
TextGenerationSettings Text::GenerationSettings() const {
    TextGenerationSettings settings;
    settings.fontName = fontName;
    settings.fontSize = fontSize;
    settings.fontStyle = fontStyle;
    settings.resizeTextForBestFit = resizeTextForBestFit;
    settings.resizeTextMinSize = resizeTextMinSize;
    settings.resizeTextMaxSize = resizeTextMaxSize;
    settings.horizontalOverflow = horizontalOverflow;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment;
    return settings;
}

TextLayout Text::Layout() const {
    const engine::Rect rect = LocalRect(gameObject());
    return LayoutIn({rect.width, rect.height}, GenerationSettings());
}

TextLayout Text::LayoutIn(engine::Vec2 size, const TextGenerationSettings& settings) const {
    return GenerateTextLayout(text, size, settings, Fonts::Metrics());
}

}  // namespace ui
