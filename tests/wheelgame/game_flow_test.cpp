// The colour-wheel scene played headless: the level sliding in, taps through two levels, a game over
// and the replay after it, the level buttons, and the labels.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/io/Prefs.h"
#include "platform/render/OffscreenBackend.h"
#include "tests/wheelgame/WheelSceneFixture.h"
#include "wheelgame/SoundManager.h"

namespace {

using namespace wheeltest;

// Looks objects up by path at each call rather than keeping them, because finishing a level loads
// the scene again.
class WheelGameFlow : public WheelSceneFixture {
protected:
    engine::Vec2 LevelPosition() { return Object("WheelCanvas/Level").rect.anchoredPosition; }
    // The path must name an existing object with a Text, since the result is used without a null
    // check.
    const std::string& Label(const std::string& path) { return Object(path).GetComponent<ui::Text>()->text; }
    // Hidden ones too.
    ui::Button& Button(const std::string& name) {
        return *Object("WheelCanvas").FindChild(name)->GetComponent<ui::Button>();
    }
    // Find passes over inactive objects, so null means hidden; a misspelled name would read as
    // hidden too.
    bool Shown(const std::string& name) { return engine::GameObject::Find("WheelCanvas/" + name) != nullptr; }
};

TEST_F(WheelGameFlow, TheLevelSlidesInAndTheWheelIsDrawn) {
    Load();
    // Load has already run a frame, so the slide may have begun; a bound is checked rather than
    // the exact start.
    EXPECT_GT(LevelPosition().x, 1000) << "starts one canvas width to the right";
    Advance(Game().levelMoveSeconds);
    EXPECT_EQ(LevelPosition(), (engine::Vec2{0, 0}));

    const auto picture = render::DrawOffscreen(540, 960);
    ASSERT_TRUE(picture);
    int wheelPixels = 0;
    // Every fourth pixel both ways gives 135 x 240 = 32400 samples for a 540 x 960 picture, so
    // 2000 hits are about 6% of it.
    for (int y = 0; y < picture->height; y += 4)
        for (int x = 0; x < picture->width; x += 4) {
            const auto p = picture->GetPixel(x, y);
            for (const auto& c : Logic().listColorReordered) {
                const auto want = c.ToColor32();
                // The three channel differences are summed, and a total under 12 still counts as
                // the slice's colour, which leaves room for rounding and blending.
                if (std::abs(p.r - want.r) + std::abs(p.g - want.g) + std::abs(p.b - want.b) < 12) ++wheelPixels;
            }
        }
    EXPECT_GT(wheelPixels, 2000) << "the slices cover most of the wheel";
}

TEST_F(WheelGameFlow, ItsSoundsAreDecodedForTheMixer) {
    Load();
    const auto* sound = engine::FindObjectOfType<wheel::SoundManager>();
    ASSERT_NE(sound, nullptr);
    // The clip, its samples and its length are checked separately, so a sound that was found but
    // not decoded fails under its own name.
    for (const auto& clip : {sound->soundTouch, sound->soundSuccess, sound->soundFail}) {
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->samples) << clip->name;
        EXPECT_GT(clip->length, 0.03f) << clip->name;
    }
}

TEST_F(WheelGameFlow, TheSliceJudgedIsTheOneDrawnUnderThePointer) {
    Load();
    Advance(Game().levelMoveSeconds);
    const media::Color colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (size_t i = 0; i < 3; ++i) Logic().allCircles[i]->image->color = colors[i];
    // Each slice covers the 120 degrees clockwise of its angle; the pointer is straight above the centre.
    for (const float turn : {10.0f, 100.0f, 200.0f, 300.0f}) {
        // Built at 0, 120 and 240 degrees, the slices leave slice 0 least turned at 10 and 100,
        // slice 2 (at 80) for a turn of 200, and slice 1 (at 60) for 300. So each slice is judged
        // at least once.
        Object("WheelCanvas/Level/Parts").rect.localEulerAngles.z = turn;
        const auto picture = render::DrawOffscreen(540, 960);
        ASSERT_TRUE(picture);
        // The picture is half the canvas size, so 400 units are 200 pixels: from the centre at row
        // 480 up to row 280, in the middle column 270.
        const auto underPointer = picture->GetPixel(270, 280);  // 400 canvas units above the wheel's centre
        int judged = -1;
        // Tries the three colours as the pointer's colour. They differ, so at most one matches,
        // and its index tells which slice the game itself judges.
        for (int i = 0; i < 3; ++i) {
            Logic().triangle->color = colors[i];
            if (Logic().CheckIfTriangleEqualWheelColor()) judged = i;
        }
        ASSERT_GE(judged, 0) << turn;
        EXPECT_EQ(underPointer, colors[judged].ToColor32()) << "turned " << turn;
    }
}

TEST_F(WheelGameFlow, TapsThroughTwoLevels) {
    Load();
    EXPECT_EQ(Label("WheelCanvas/LevelTop"), "LEVEL: 1");
    EXPECT_EQ(Label("WheelCanvas/Level/Centre/Moves"), "1");
    Advance(Game().levelMoveSeconds);

    Tap();  // shows the pointer's colour
    // The first tap is not judged, so it cannot end the game wherever the wheel stands. It must
    // come before TapWhen, which compares slices with the colour it reveals.
    EXPECT_FALSE(Game().isGameOver);
    ASSERT_TRUE(TapWhen(true));
    EXPECT_EQ(Game().numTotalOfMove, 0);
    // Both levels are stored as soon as the last move is made, before the scene loads again.
    EXPECT_EQ(io::Prefs::GetInt("CURRENT_LEVEL"), 2);
    EXPECT_EQ(io::Prefs::GetInt("MAX_LEVEL"), 2);
    EXPECT_EQ(Sounds().back(), "oneshot:success");
    EXPECT_TRUE(log.Contains("Levels cleared: 1"));
    // Both buttons are locked while the level slides out, so a press cannot change the stored
    // level again.
    EXPECT_FALSE(Button("NextLevel").interactable || Button("PreviousLevel").interactable);

    FinishLevel();
    EXPECT_EQ(Label("WheelCanvas/LevelTop"), "LEVEL: 2");
    EXPECT_EQ(Logic().allCircles.size(), 4u);
    EXPECT_TRUE(Shown("PreviousLevel"));
    EXPECT_FALSE(Shown("NextLevel"));
    Advance(Game().levelMoveSeconds);
    Tap();
    ASSERT_TRUE(TapWhen(true));
    // Level 2 needs two correct taps. The first leaves one move and plays the touch sound; success
    // is kept for the tap that clears the level.
    EXPECT_EQ(Label("WheelCanvas/Level/Centre/Moves"), "1");
    EXPECT_EQ(Sounds().back(), "oneshot:touch");
    // lastColor holds the colour shown before the draw.
    EXPECT_NE(Logic().triangle->color, Logic().lastColor) << "a new pointer colour after a correct tap";
    ASSERT_TRUE(TapWhen(true));
    EXPECT_EQ(io::Prefs::GetInt("CURRENT_LEVEL"), 3);
    EXPECT_EQ(io::Prefs::GetInt("MAX_LEVEL"), 3);
    FinishLevel();
    EXPECT_EQ(Label("WheelCanvas/LevelTop"), "LEVEL: 3");
}

TEST_F(WheelGameFlow, AGameOverCostsATryAndReplaysTheLevelWithItsColours) {
    // The settings are stored before Load because the level is read while the scene loads.
    io::Prefs::SetInt("CURRENT_LEVEL", 4);
    io::Prefs::SetInt("MAX_LEVEL", 6);
    Load();
    Advance(Game().levelMoveSeconds);
    EXPECT_EQ(Label("WheelCanvas/Tries"), "Tries: 5");
    // A copy, since the list it is compared with later belongs to the newly loaded scene.
    const auto colors = Logic().listColorReordered;

    Tap();
    ASSERT_TRUE(TapWhen(false));
    EXPECT_TRUE(Game().isGameOver);
    EXPECT_EQ(Label("WheelCanvas/Tries"), "Tries: 4");
    EXPECT_EQ(Sounds().back(), "oneshot:fail");
    EXPECT_EQ(io::Prefs::GetInt("CURRENT_LEVEL"), 4);
    // The flag set by the game over tells the next load to replay; that load clears it, as checked
    // at the end.
    EXPECT_TRUE(wheel::Util::RestartFromGameOver());
    // Compared exactly after two more frames, so even a slow drift of the wheel would fail.
    const float rotation = Object("WheelCanvas/Level/Parts").rect.localEulerAngles.z;
    Tap();
    Frame();
    EXPECT_EQ(Object("WheelCanvas/Level/Parts").rect.localEulerAngles.z, rotation) << "the wheel stops";
    EXPECT_TRUE(Rotator().isInput) << "a tap after the end stays unhandled";

    Advance(Game().levelMoveSeconds / 2);
    // Levels come in from the right, at positive x, and leave to the left, at negative x.
    EXPECT_LT(LevelPosition().x, -10) << "slides out";
    FinishLevel();
    EXPECT_EQ(Label("WheelCanvas/Tries"), "Tries: 5") << "every load starts with five tries";
    EXPECT_EQ(Label("WheelCanvas/LevelTop"), "LEVEL: 4");
    EXPECT_EQ(LevelPosition(), (engine::Vec2{0, 0})) << "a replay shows the level at once";
    // The replay may order the colours anew, so order is ignored. is_permutation reads just as
    // many elements as the first range has; the size check below catches extra ones.
    EXPECT_TRUE(std::is_permutation(colors.begin(), colors.end(), Logic().listColorReordered.begin()));
    EXPECT_EQ(Logic().listColorReordered.size(), colors.size());
    EXPECT_FALSE(wheel::Util::RestartFromGameOver());
    EXPECT_FALSE(Game().isGameOver);
}

TEST_F(WheelGameFlow, LevelButtonsShowByProgressAndMoveOneLevel) {
    // Previous is shown above level 1 and next below the maximum, so level 3 of 5 shows both.
    const struct Case {
        int current, max;
        bool previous, next;
    } cases[] = {{1, 1, false, false}, {2, 2, true, false}, {1, 3, false, true}, {3, 5, true, true}};
    for (const auto& c : cases) {
        io::Prefs::SetInt("CURRENT_LEVEL", c.current);
        io::Prefs::SetInt("MAX_LEVEL", c.max);
        Load();
        EXPECT_EQ(Shown("PreviousLevel"), c.previous) << c.current << "/" << c.max;
        EXPECT_EQ(Shown("NextLevel"), c.next) << c.current << "/" << c.max;
    }

    // The maximum is still 5 from the last case above, so level 3 has a level on either side.
    for (const bool next : {true, false}) {
        io::Prefs::SetInt("CURRENT_LEVEL", 3);
        Load();
        Advance(Game().levelMoveSeconds);
        // This reference is used only before FinishLevel, which loads the scene again.
        auto& button = Object(next ? "WheelCanvas/NextLevel" : "WheelCanvas/PreviousLevel");
        EXPECT_TRUE(ui::EventSystem::Instance->Click(button));
        EXPECT_FALSE(Button("NextLevel").interactable || Button("PreviousLevel").interactable);
        EXPECT_FALSE(ui::EventSystem::Instance->Click(button)) << "disabled once pressed";
        EXPECT_EQ(io::Prefs::GetInt("CURRENT_LEVEL"), next ? 4 : 2);
        Advance(Game().levelMoveSeconds / 2);
        EXPECT_LT(LevelPosition().x, -10) << "slides out";
        FinishLevel();
        EXPECT_EQ(Label("WheelCanvas/LevelTop"), next ? "LEVEL: 4" : "LEVEL: 2");
        // The button leading back is checked: after either press the new level lies between 1 and
        // 5, so it is shown and enabled again.
        EXPECT_TRUE(Button(next ? "PreviousLevel" : "NextLevel").interactable);
    }
}

TEST_F(WheelGameFlow, EachLevelButtonCarriesOneClick) {
    io::Prefs::SetInt("CURRENT_LEVEL", 2);
    io::Prefs::SetInt("MAX_LEVEL", 3);
    Load();
    // Load has already set the buttons up. Further updates must not add another handler, or one
    // press would move several levels.
    Game().UpdateButton();
    Game().UpdateButton();
    EXPECT_EQ(Button("NextLevel").onClick.Count(), 1u);
    EXPECT_EQ(Button("PreviousLevel").onClick.Count(), 1u);
}

TEST_F(WheelGameFlow, PlayerNameComesFromTheSettings) {
    Load();
    EXPECT_EQ(Label("WheelCanvas/PlayerName"), "");
    // The label is filled while the scene loads, so a changed name needs a second Load to show.
    io::Prefs::SetString("Player Name", "Ada");
    Load();
    EXPECT_EQ(Label("WheelCanvas/PlayerName"), "Ada");
}

}  // namespace
