// Judging a tap: the slice under the pointer is the one turned least (the later one among equal
// angles), matched on red, green and blue; and the pointer's colour drawn after each correct tap.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "tests/wheelgame/WheelSceneFixture.h"

namespace {

using namespace wheeltest;

// Red and green differ in the green channel, so the draw tests can tell them apart by that value
// alone.
const media::Color kRed{1, 0, 0, 1};
const media::Color kGreen{0, 1, 0, 1};
const media::Color kBlue{0, 0, 1, 1};

// Level 1: three slices, whose colours and angles each test sets.
class WheelTapRule : public WheelSceneFixture {
protected:
    // The wheel may have turned during Load's frame. With the container back at 0, a slice's own
    // angle is also its world angle, and no test here runs another frame that could turn it.
    void SetUp() override {
        Load();
        Object("WheelCanvas/Level/Parts").rect.localEulerAngles.z = 0;
    }
    // The default angles are those of three equal slices, which leaves slice 0 least turned.
    void SetSlices(const std::array<media::Color, 3>& colors, const std::array<float, 3>& angles = {0, 120, 240}) {
        for (size_t i = 0; i < 3; ++i) {
            Logic().allCircles[i]->image->color = colors[i];
            Logic().allCircles[i]->gameObject().rect.localEulerAngles.z = angles[i];
        }
    }
    // Returns a reference, so tests can set the pointer's colour as well as read it.
    media::Color& Pointer() { return Logic().triangle->color; }
};

TEST_F(WheelTapRule, TheLeastTurnedSliceIsJudgedOnItsRedGreenAndBlue) {
    // Angles are compared as they read back: -30 becomes 330 and loses to 90, and -720 becomes 0
    // and wins. A full 360 is not folded to 0, so it loses to 90 as well.
    const struct Case {
        const char* label;
        std::array<float, 3> angles;
        std::array<media::Color, 3> colors;
        media::Color pointer;
        bool correct;
    } cases[] = {
        {"slice 0 at 0", {0, 120, 240}, {kRed, kGreen, kBlue}, kRed, true},
        {"slice 0 at 0, other colour", {0, 120, 240}, {kRed, kGreen, kBlue}, kGreen, false},
        {"slice 1 least turned", {10, 5, 200}, {kRed, kGreen, kBlue}, kGreen, true},
        {"equal angles: the later slice", {30, 30, 200}, {kRed, kGreen, kBlue}, kGreen, true},
        {"equal angles: not the earlier", {30, 30, 200}, {kRed, kGreen, kBlue}, kRed, false},
        {"all equal: the last", {50, 50, 50}, {kRed, kGreen, kBlue}, kBlue, true},
        {"negative angle reads 330", {-30, 90, 200}, {kRed, kGreen, kBlue}, kGreen, true},
        {"a whole turn reads 360", {360, 90, 200}, {kRed, kGreen, kBlue}, kGreen, true},
        {"two turns back reads 0", {-720, 90, 200}, {kRed, kGreen, kBlue}, kRed, true},
        {"alpha is not compared", {0, 120, 240}, {media::Color{1, 0, 0, 0.2f}, kGreen, kBlue}, kRed, true},
        {"nearly the colour", {0, 120, 240}, {media::Color{1, 0.001f, 0, 1}, kGreen, kBlue}, kRed, false},
    };
    for (const auto& c : cases) {
        // Sets all colours and angles again, so no case depends on the one before it.
        SetSlices(c.colors, c.angles);
        Pointer() = c.pointer;
        EXPECT_EQ(Logic().CheckIfTriangleEqualWheelColor(), c.correct) << c.label;
    }
}

TEST_F(WheelTapRule, TurningTheContainerChangesTheSliceJudged) {
    // The slices keep their own angles while the container's turn is added: 240 + 130 = 370 reads
    // as 10, which makes the blue slice the least turned. At -10 the green one is, with 110.
    SetSlices({kRed, kGreen, kBlue});
    Pointer() = kBlue;
    auto& parts = Object("WheelCanvas/Level/Parts");
    parts.rect.localEulerAngles.z = 130;  // world angles 130, 250, 10
    EXPECT_TRUE(Logic().CheckIfTriangleEqualWheelColor());
    parts.rect.localEulerAngles.z = -10;  // 350, 110, 230
    EXPECT_FALSE(Logic().CheckIfTriangleEqualWheelColor());
    Pointer() = kGreen;
    EXPECT_TRUE(Logic().CheckIfTriangleEqualWheelColor());
}

TEST_F(WheelTapRule, DOCheckReportsTheOutcome) {
    SetSlices({kRed, kGreen, kBlue});
    // With three moves left, a correct tap leaves two and does not clear the level.
    Game().numTotalOfMove = 3;
    Pointer() = kRed;
    EXPECT_TRUE(Logic().DOCheck());
    EXPECT_EQ(Game().numTotalOfMove, 2);
    EXPECT_FALSE(Game().isGameOver);
    // Nothing has turned, so the red slice is still the one judged and blue is a miss.
    Pointer() = kBlue;
    EXPECT_FALSE(Logic().DOCheck());
    EXPECT_TRUE(Game().isGameOver);
}

TEST_F(WheelTapRule, ALaterPointerColourDiffersFromThePreviousOne) {
    // Two of the three slices are red, so a draw that did not exclude the current colour would
    // soon repeat red.
    SetSlices({kRed, kGreen, kRed});
    // Uses up the first draw, which may repeat the colour shown; the draws in the loop may not.
    Logic().DOColorTriangle();
    std::set<float> greens;
    for (int i = 0; i < 200; ++i) {
        const media::Color before = Pointer();
        Logic().DOColorTriangle();
        EXPECT_NE(Pointer().g, before.g) << i;  // red and green alternate
        greens.insert(Pointer().g);
    }
    EXPECT_EQ(greens.size(), 2u);
}

TEST_F(WheelTapRule, ColoursDifferingOnlyInAlphaCountAsTheSame) {
    const media::Color faintRed{1, 0, 0, 0.3f};
    SetSlices({kRed, faintRed, kBlue});
    // Makes the draw count as a later one, which has to avoid the current colour.
    Logic().firstChangeColor = false;
    for (int i = 0; i < 50; ++i) {
        // The draw has replaced the pointer's colour, so red is put back for the next round. Faint
        // red counts as red, which leaves blue as the sole choice.
        Pointer() = kRed;
        Logic().DOColorTriangle();
        EXPECT_EQ(Pointer(), kBlue) << i;
    }
}

TEST_F(WheelTapRule, WithNoOtherColourTheDrawKeepsItsPick) {
    const media::Color faintRed{1, 0, 0, 0.3f};
    // All three slices count as red, so no draw can find a different colour; it must still end and
    // give one of them.
    SetSlices({kRed, faintRed, kRed});
    Logic().firstChangeColor = false;
    std::set<float> alphas;
    for (int i = 0; i < 50; ++i) {
        Pointer() = kRed;
        Logic().DOColorTriangle();
        EXPECT_EQ(Logic().lastColor, kRed);
        EXPECT_EQ(Pointer().r, 1) << i;
        // Alpha reveals which slice was picked, 1 for a full red and 0.3 for the faint one. Both
        // must turn up in 50 draws.
        alphas.insert(Pointer().a);
    }
    EXPECT_EQ(alphas, (std::set<float>{0.3f, 1}));
}

TEST_F(WheelTapRule, TheFirstPointerColourIsAnySliceColour) {
    SetSlices({kRed, kRed, kGreen});
    std::set<float> greens;
    for (int i = 0; i < 50; ++i) {
        // The draw clears this flag, so it is set again to make each round a first draw.
        Logic().firstChangeColor = true;
        Pointer() = kRed;
        Logic().DOColorTriangle();
        EXPECT_FALSE(Logic().firstChangeColor);
        greens.insert(Pointer().g);
    }
    // A green value of 0 means red was drawn although the pointer was already red.
    EXPECT_EQ(greens, (std::set<float>{0, 1})) << "the first pick may repeat the colour shown before";
}

}  // namespace
