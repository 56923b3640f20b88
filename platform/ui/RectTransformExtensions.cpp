/*
 * Translates between named presets and the anchor and pivot values of a rectangle, using two
 * constant tables. SetAnchor and GetAnchorType read the same anchor table in opposite directions,
 * so a new row serves both. Values without a match are tolerated rather than reported.
 */
#include "platform/ui/RectTransformExtensions.h"

#include <array>
#include <optional>
#include <utility>

namespace ui {
namespace {

using engine::Vec2;

struct AnchorPair {
    AnchorPresets preset;
    Vec2 min;
    Vec2 max;
};

// In the order GetAnchorType tries them; BottomStretch has no anchors of its own.
constexpr std::array<AnchorPair, 16> kAnchors{{
    {AnchorPresets::TopLeft, {0, 1}, {0, 1}},
    {AnchorPresets::TopCenter, {0.5f, 1}, {0.5f, 1}},
    {AnchorPresets::TopRight, {1, 1}, {1, 1}},
    {AnchorPresets::MiddleLeft, {0, 0.5f}, {0, 0.5f}},
    {AnchorPresets::MiddleCenter, {0.5f, 0.5f}, {0.5f, 0.5f}},
    {AnchorPresets::MiddleRight, {1, 0.5f}, {1, 0.5f}},
    {AnchorPresets::BottomLeft, {0, 0}, {0, 0}},
    {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
    {AnchorPresets::BottomRight, {1, 0}, {1, 0}},
    {AnchorPresets::HorStretchTop, {0, 1}, {1, 1}},
    {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
    {AnchorPresets::HorStretchBottom, {0, 0}, {1, 0}},
    {AnchorPresets::VertStretchLeft, {0, 0}, {0, 1}},
    {AnchorPresets::VertStretchCenter, {0.5f, 0}, {0.5f, 1}},
    {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
    {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
}};

// Indexed by the numeric value of PivotPresets, so the order here must follow that enum: top,
// middle, then bottom, each from left to right.
constexpr std::array<Vec2, 9> kPivots{{
    {0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0},
}};

// Points are equal when the squared distance between them is below the largest float under 1e-10.
bool SamePoint(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // Comparing squares saves a root; the tolerance amounts to a distance of about 0.00001.
    return dx * dx + dy * dy < 9.99999944e-11f;
}

// Searches by preset instead of indexing, so this table's order need not follow the enum.
std::optional<std::pair<Vec2, Vec2>> AnchorsOf(AnchorPresets preset) {
    for (const AnchorPair& pair : kAnchors)
        if (pair.preset == preset) return std::pair{pair.min, pair.max};
    return std::nullopt;
}

}  // namespace

void RectTransformExtensions::SetAnchor(engine::RectTransform& source, AnchorPresets allign, int offsetX,
                                        int offsetY) {
    // The offset is written even for a preset without a row; the anchors then stay as they were.
    source.anchoredPosition = {static_cast<float>(offsetX), static_cast<float>(offsetY)};
    if (const auto anchors = AnchorsOf(allign)) {
        source.anchorMin = anchors->first;
        source.anchorMax = anchors->second;
    }
}

AnchorPresets RectTransformExtensions::GetAnchorType(const engine::RectTransform& source) {
    // Both corners must match, since presets share them: TopLeft and HorStretchTop both have min
    // (0, 1) and differ only in max.
    for (const AnchorPair& pair : kAnchors)
        if (SamePoint(source.anchorMin, pair.min) && SamePoint(source.anchorMax, pair.max)) return pair.preset;
    // Anchors that fit no row, such as both at (0.25, 0.25), also give MiddleCenter, so callers
    // cannot take this result as proof of centred anchors.
    return AnchorPresets::MiddleCenter;
}

void RectTransformExtensions::SetPivot(engine::RectTransform& source, PivotPresets preset) {
    const auto index = static_cast<size_t>(preset);
    // A value outside the table leaves the pivot unchanged; a negative one becomes a huge size_t
    // and fails the same test.
    if (index < kPivots.size()) source.pivot = kPivots[index];
}

}  // namespace ui
