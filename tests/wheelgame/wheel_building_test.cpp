// The wheel of a level: how many colours and slices, the colour list kept in the settings, the slices
// as built, and the colours used when a game continues after a game over.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/Prefs.h"
#include "platform/render/OffscreenBackend.h"
#include "tests/support/PictureEdges.h"
#include "tests/wheelgame/WheelSceneFixture.h"
#include "wheelgame/StoredArrays.h"

namespace {

using namespace wheeltest;

// Writes a level, stored colours or a changed palette, loads the scene, and compares the wheel
// that WheelLogic built with the settings and the scene objects. Settings have to be in place
// before Load, because the level and its colours are read while the scene wakes. The component
// references belong to the loaded scene, so the tests that load repeatedly fetch them again after
// each load. Prefs and the log outlast a load within one test, and loops over cases must reset
// what the previous case left there.
class WheelBuilding : public WheelSceneFixture {
protected:
    // Looks in the palette of the loaded scene, so it needs a Load first. Colours must match
    // exactly, and an empty list passes, which is why callers check the list's size as well.
    static bool AllFromPalette(const std::vector<media::Color>& colors) {
        const auto& palette = Palette().colors;
        return std::all_of(colors.begin(), colors.end(), [&](media::Color c) {
            return std::find(palette.begin(), palette.end(), c) != palette.end();
        });
    }
};

// The slice counts in the table follow level % 14 + 2: level 13 gives 15, level 14 wraps to 2 and
// level 15 gives 3. Level 14 has more colours than slices, yet its list still holds all 5. A
// stored 0 is corrected to level 1 and so gives the same wheel.
TEST_F(WheelBuilding, LevelDecidesColoursAndSlices) {
    const struct Case {
        int level, colors, slices;
    } cases[] = {
        {1, 2, 3}, {2, 2, 4}, {3, 2, 5}, {6, 3, 8}, {12, 5, 14}, {13, 5, 15}, {14, 5, 2}, {15, 2, 3}, {0, 2, 3},
    };
    for (const auto& c : cases) {
        // Written straight to the settings so that the 0 reaches the code that reads the level.
        io::Prefs::SetInt("CURRENT_LEVEL", c.level);
        Load();
        auto& logic = Logic();
        EXPECT_EQ(logic.numOfColor, c.colors) << c.level;
        EXPECT_EQ(logic.numOfPart, c.slices) << c.level;
        EXPECT_EQ(logic.listColorReordered.size(), static_cast<size_t>(c.colors)) << c.level;
        EXPECT_TRUE(AllFromPalette(logic.listColorReordered)) << c.level;
        // The list is stored in its shuffled order, ready for a game that continues after a game
        // over.
        EXPECT_EQ(wheel::StoredArrays::GetColorArray(wheel::WheelLogic::kColorsKey), logic.listColorReordered)
            << c.level;
        EXPECT_EQ(logic.allCircles.size(), static_cast<size_t>(c.slices)) << c.level;
        EXPECT_EQ(Object("WheelCanvas/Level/Parts").childCount(), static_cast<size_t>(c.slices)) << c.level;
    }
}

// With four palette colours level 6 still gets 3, but level 12 falls back to 2, where the full
// palette gives 5. The count does not drop below 2 even for a palette of one colour.
TEST_F(WheelBuilding, ColourCountWrapsWithThePaletteLength) {
    Load();
    auto& logic = Logic();
    const struct Case {
        size_t palette;
        int level, colors;
    } cases[] = {{4, 9, 2}, {4, 6, 3}, {4, 12, 2}, {1, 5, 2}, {2, 3, 2}};
    for (const auto& c : cases) {
        // Going from one colour to two appends a default colour; only the palette's length matters
        // to this check.
        Palette().colors.resize(c.palette);
        wheel::Util::SetCurrentLevel(c.level);
        // Called directly, so the count is worked out again without loading the scene or building
        // the slices anew.
        logic.DefineLevel();
        EXPECT_EQ(logic.numOfColor, c.colors) << c.palette << " colours, level " << c.level;
    }
}

TEST_F(WheelBuilding, SlicesRepeatTheColoursInListOrderAroundTheWheel) {
    io::Prefs::SetInt("CURRENT_LEVEL", 6);  // 3 colours on 8 slices
    Load();
    auto& logic = Logic();
    auto& parts = Object("WheelCanvas/Level/Parts");
    ASSERT_EQ(logic.allCircles.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const wheel::Circle& slice = *logic.allCircles[i];
        EXPECT_EQ(slice.gameObject().name, std::to_string(i));
        // Eight slices take colours 0 1 2 0 1 2 0 1, so the last round is cut short when the slice
        // count is not a multiple of the colour count.
        EXPECT_EQ(slice.image->color, logic.listColorReordered[i % 3]) << i;
        EXPECT_FLOAT_EQ(slice.image->fillAmount, 1.0f / 8) << i;
        // A slice spans 360 / 8 = 45 degrees, so slice 3 stands at 135.
        EXPECT_FLOAT_EQ(slice.gameObject().rect.localEulerAngles.z, 45.0f * static_cast<float>(i)) << i;
        EXPECT_EQ(slice.gameObject().rect.sizeDelta, (engine::Vec2{1080 * 0.9f, 1080 * 0.9f})) << i;
        // Init moves each new slice to the front of the child list, so slice 7 ends up as child 0
        // and slice 0 as child 7.
        EXPECT_EQ(parts.GetChild(7 - i), &slice.gameObject()) << "each slice is drawn behind the ones before it";
    }
    EXPECT_EQ(logic.border->gameObject().rect.sizeDelta, (engine::Vec2{1080 * 0.95f, 1080 * 0.95f}));
    EXPECT_EQ(logic.borderShadow->gameObject().rect.sizeDelta, (engine::Vec2{1080 * 0.9f, 1080 * 0.9f}));
}

TEST_F(WheelBuilding, ASliceIsTurnedInWorldSpace) {
    Load();
    auto& parts = Object("WheelCanvas/Level/Parts");
    // Assigned rather than added, so a turn made during the first frame does not count.
    parts.rect.localEulerAngles.z = 30;
    wheel::Circle* slice = Logic().InstantiateCircle(0.25f, 90, {1, 0, 0, 1});
    ASSERT_NE(slice, nullptr);
    // The container already contributes 30 of the 90 degrees asked for, which leaves 90 - 30 = 60
    // for the slice itself; GetMiddleAngle adds them up to 90 again.
    EXPECT_FLOAT_EQ(slice->gameObject().rect.localEulerAngles.z, 60);
    EXPECT_FLOAT_EQ(slice->GetMiddleAngle(), 90);
    EXPECT_EQ(slice->gameObject().parent(), &parts);
    // The template is an inactive object, so a slice made from it has to be switched on.
    EXPECT_TRUE(slice->gameObject().activeSelf());
}

// Drawn at 540 × 960: the white border's rim crosses the row through the wheel's centre (y 480) near x 14.
TEST_F(WheelBuilding, TheWheelsRimIsSharpAtTheSizeItIsShown) {
    Load();
    Advance(2);  // the level has slid in
    const auto picture = render::DrawOffscreen(540, 960);
    ASSERT_TRUE(picture);
    const media::Color32 background = media::Color{0.07f, 0.11f, 0.24f, 1}.ToColor32(), border{255, 255, 255, 255};
    // The border is 1080 * 0.95 = 1026 canvas units wide, 513 pixels at this size, which puts its
    // left edge at (540 - 513) / 2 = 13.5, inside the columns 2 to 30.
    EXPECT_LE(testsupport::PixelsBetween(*picture, 480, 2, 30, background, border), 2);
}

TEST_F(WheelBuilding, ContinuingAfterAGameOverKeepsTheStoredColours) {
    const std::vector<media::Color> stored = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    wheel::StoredArrays::SetColorArray(wheel::WheelLogic::kColorsKey, stored);
    wheel::Util::SetRestartFromGameOver();
    Load();
    auto& logic = Logic();
    // The level still asks for 2 colours; only the list comes from the settings, so its size and
    // numOfColor may differ here.
    EXPECT_EQ(logic.numOfColor, 2);
    EXPECT_EQ(logic.listColorReordered.size(), 4u) << "the stored list is not cut";
    EXPECT_TRUE(std::is_permutation(logic.listColorReordered.begin(), logic.listColorReordered.end(), stored.begin()));
    EXPECT_EQ(wheel::StoredArrays::GetColorArray(wheel::WheelLogic::kColorsKey), logic.listColorReordered);
    // Loading uses up the flag, so a later load draws new colours unless it is set again.
    EXPECT_FALSE(wheel::Util::RestartFromGameOver());
    // The messages about unusable stored colours name the key, so its absence shows that none was
    // logged.
    EXPECT_FALSE(log.Contains("_arrayColorSaved"));
}

TEST_F(WheelBuilding, ContinuingWithoutUsableStoredColoursDrawsNewOnes) {
    const struct Case {
        const char* label;
        const char* stored;  // nullptr: the key is absent
        const char* reason;  // logged by the stored-array reader; nullptr: nothing
    } cases[] = {
        {"absent", nullptr, nullptr},
        {"not Base64", "@@@@", "Corrupt preference file for _arrayColorSaved"},
        {"wrong length", "BwAAAAAAAAAAAAA=", "Corrupt preference file for _arrayColorSaved"},
        {"wrong type byte", "AwAAgD8AAAAAAAAAAAAAgD8=", "_arrayColorSaved is not a Color array"},
        {"no colours", "Bw==", nullptr},
    };
    for (const auto& c : cases) {
        // A load leaves its own colours under this key, so without the deletion the absent case
        // would depend on its place in the table.
        io::Prefs::DeleteKey(wheel::WheelLogic::kColorsKey);
        if (c.stored) io::Prefs::SetString(wheel::WheelLogic::kColorsKey, c.stored);
        // Set for each case, because the load before it has cleared the flag.
        wheel::Util::SetRestartFromGameOver();
        log.Clear();
        Load();
        auto& logic = Logic();
        EXPECT_EQ(logic.listColorReordered.size(), 2u) << c.label;
        EXPECT_TRUE(AllFromPalette(logic.listColorReordered)) << c.label;
        EXPECT_EQ(logic.allCircles.size(), 3u) << c.label;
        if (c.reason) {
            EXPECT_TRUE(log.Contains(c.reason)) << c.label;
        }
        // Expected in all cases, also for a well-formed array without colours, about which the
        // reader itself logs nothing.
        EXPECT_TRUE(log.Contains("No colours stored under _arrayColorSaved to continue with: new colours are drawn"))
            << c.label;
    }
}

TEST_F(WheelBuilding, AnEmptyPaletteIsRefusedAndTapsDoNothing) {
    // The change runs after the scene is built but before its components wake, so WheelLogic
    // already finds the palette empty.
    Load([] { Palette().colors.clear(); });
    EXPECT_TRUE(log.Contains("The colour wheel has no palette colours: no wheel is built"));
    EXPECT_TRUE(Logic().allCircles.empty());
    for (int i = 0; i < 3; ++i) Tap();
    EXPECT_FALSE(Game().isGameOver);
    EXPECT_EQ(Game().numTotalOfMove, 1);
    // Still true after three taps: not even the first one was handled, although it would normally
    // show the pointer's colour and end this state.
    EXPECT_TRUE(Rotator().firstStart);
}

}  // namespace
