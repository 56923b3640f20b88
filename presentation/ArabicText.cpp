/*
 * Stateless helpers that recognise the language and the copies, and fit a copy to its source in
 * place and font.
 */
#include "presentation/ArabicText.h"

#include <cmath>

#include "content/ContentSelection.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/RectTransformExtensions.h"

namespace arabic {

bool IsArabicSelected() { return content::SelectedLanguage() == kArabic; }

// The mark may stand anywhere in the name, so a name with something added after it still counts.
bool IsCopyName(std::string_view objectName) { return objectName.find(kCopyMark) != std::string_view::npos; }

bool IsAnchoredAtMiddle(const engine::RectTransform& rect) {
    const auto atMiddle = [](engine::Vec2 p) { return std::abs(p.x - 0.5f) < 1e-5f && std::abs(p.y - 0.5f) < 1e-5f; };
    return atMiddle(rect.anchorMin) && atMiddle(rect.anchorMax);
}

void CoverSource(engine::GameObject& copy, const engine::GameObject& source) {
    engine::RectTransform& rect = copy.rect;
    // With the pivot in the middle, the zero position below centres a middle-anchored copy.
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = {0, 0};
    rect.localScale = {1, 1, 1};
    // With both anchors at one point, sizeDelta is the size itself, so the source's is copied.
    // Between stretched anchors it is the difference from the parent, so zero fills the source.
    if (IsAnchoredAtMiddle(rect)) {
        const engine::Rect own = ui::LocalRect(source);
        rect.sizeDelta = {own.width, own.height};
    } else {
        ui::RectTransformExtensions::SetAnchor(rect, ui::AnchorPresets::StretchAll, 0, 0);
        rect.sizeDelta = {0, 0};
    }
}

// Text, colour and alignment are left out, so callers handle those themselves.
void FollowFont(ui::Text& layout, const ui::Text& source) {
    layout.fontName = source.fontName;
    layout.fontSize = source.fontSize;
    layout.fontStyle = source.fontStyle;
    layout.lineSpacing = source.lineSpacing;
    layout.horizontalOverflow = source.horizontalOverflow;
    layout.resizeTextForBestFit = source.resizeTextForBestFit;
    layout.resizeTextMinSize = source.resizeTextMinSize;
    layout.resizeTextMaxSize = source.resizeTextMaxSize;
}

}  // namespace arabic
