// Anchor and pivot presets of interface rectangles, and the preset a rectangle's anchors match.
#include <gtest/gtest.h>

#include "platform/ui/RectTransformExtensions.h"

namespace {

using ui::AnchorPresets;
using ui::RectTransformExtensions;

// Sets anchors and pivots from presets and reads the matching preset back from a rectangle's
// anchors. SetAnchor writes the anchored position as well as the anchors, and GetAnchorType
// compares the anchors with a small tolerance and falls back to MiddleCenter. The first test walks
// the values 0 to 16 and leaves out BottomStretch, whose anchors are not written and so cannot be
// recognised.
TEST(AnchorPresets, EveryPresetButBottomStretchIsRecognisedAfterItIsSet) {
    for (int value = 0; value <= 16; ++value) {
        const auto preset = static_cast<AnchorPresets>(value);
        if (preset == AnchorPresets::BottomStretch) continue;
        engine::RectTransform rect;
        // These anchors match no preset and would read as MiddleCenter, so any other preset passes
        // only if SetAnchor really replaced them.
        rect.anchorMin = {0.2f, 0.3f};
        rect.anchorMax = {0.7f, 0.9f};
        RectTransformExtensions::SetAnchor(rect, preset, 3, 4);
        EXPECT_EQ(RectTransformExtensions::GetAnchorType(rect), preset) << value;
        EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{3, 4})) << value;
    }
}

TEST(AnchorPresets, AnchorsOfThePresets) {
    struct Case {
        AnchorPresets preset;
        engine::Vec2 min, max;
    };
    const Case cases[] = {
        {AnchorPresets::TopLeft, {0, 1}, {0, 1}},          {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
        {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}}, {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
        {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        engine::RectTransform rect;
        RectTransformExtensions::SetAnchor(rect, c.preset, 0, 0);
        EXPECT_EQ(rect.anchorMin, c.min) << static_cast<int>(c.preset);
        EXPECT_EQ(rect.anchorMax, c.max) << static_cast<int>(c.preset);
    }
}

TEST(AnchorPresets, BottomStretchAndUnknownValuesOnlyMoveTheRectangle) {
    // 17 and -1 lie outside the range of 0 to 16 walked by the first test; the cast still hands
    // them to SetAnchor, which must tolerate them.
    for (int value : {9, 17, -1}) {
        engine::RectTransform rect;
        rect.anchorMin = {0.2f, 0.3f};
        rect.anchorMax = {0.7f, 0.9f};
        // A size that is not zero, so that a reset of sizeDelta would show.
        rect.sizeDelta = {40, 50};
        RectTransformExtensions::SetAnchor(rect, static_cast<AnchorPresets>(value), 10, 20);
        EXPECT_EQ(rect.anchoredPosition, (engine::Vec2{10, 20})) << value;
        EXPECT_EQ(rect.anchorMin, (engine::Vec2{0.2f, 0.3f})) << value;
        EXPECT_EQ(rect.anchorMax, (engine::Vec2{0.7f, 0.9f})) << value;
        EXPECT_EQ(rect.sizeDelta, (engine::Vec2{40, 50})) << value;
    }
}

TEST(AnchorPresets, RecognisedAnchors) {
    struct Case {
        engine::Vec2 min, max;
        AnchorPresets expected;
    };
    // An offset of 1e-6 still reads as StretchAll while 1e-4 falls back to MiddleCenter, so the
    // tolerance lies between the two. MiddleCenter is therefore ambiguous: it means either a real
    // match or no match at all.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, AnchorPresets::MiddleCenter},
        {{0.2f, 0.3f}, {0.7f, 0.9f}, AnchorPresets::MiddleCenter},  // no preset: read as the middle
        {{0, 0}, {1, 1}, AnchorPresets::StretchAll},
        {{0, 1e-6f}, {1, 1}, AnchorPresets::StretchAll},  // within the toolkit's point equality
        {{0, 1e-4f}, {1, 1}, AnchorPresets::MiddleCenter},
        {{0, 0}, {0, 1}, AnchorPresets::VertStretchLeft},
    };
    for (const Case& c : cases) {
        engine::RectTransform rect;
        rect.anchorMin = c.min;
        rect.anchorMax = c.max;
        EXPECT_EQ(RectTransformExtensions::GetAnchorType(rect), c.expected) << c.min.x << "," << c.min.y;
    }
}

TEST(PivotPresets, PivotsAndUnknownValues) {
    engine::RectTransform rect;
    RectTransformExtensions::SetPivot(rect, ui::PivotPresets::TopRight);
    EXPECT_EQ(rect.pivot, (engine::Vec2{1, 1}));
    RectTransformExtensions::SetPivot(rect, ui::PivotPresets::BottomCenter);
    EXPECT_EQ(rect.pivot, (engine::Vec2{0.5f, 0}));
    // An unknown value leaves the pivot alone, so the expected result is the one set by the
    // BottomCenter call just before; the order of these calls matters.
    RectTransformExtensions::SetPivot(rect, static_cast<ui::PivotPresets>(9));
    EXPECT_EQ(rect.pivot, (engine::Vec2{0.5f, 0}));
}

}  // namespace
