#pragma once
// What the right-to-left behaviours share: the language they show right to left, the mark of the
// visible copies the translator controller makes, and how a copy covers its source label.
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace arabic {

inline constexpr const char* kArabic = "ar";
inline constexpr const char* kCopyMark = "_ArabicTranslator";

// Whether the stored language selection is Arabic.
bool IsArabicSelected();
bool IsCopyName(std::string_view objectName);
// Whether the rectangle's anchors both are the middle of the parent.
bool IsAnchoredAtMiddle(const engine::RectTransform& rect);
// Places a copy, a child of its source label, over the source's whole rectangle: stretched over it,
// or, for a copy anchored at the middle, centred with the source's size.
void CoverSource(engine::GameObject& copy, const engine::GameObject& source);
// Gives `layout` the font, size and best-fit settings of `source`, which may have changed since.
void FollowFont(ui::Text& layout, const ui::Text& source);

}  // namespace arabic
