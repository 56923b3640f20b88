// The bonus wheel: where a spin lands, what a segment gives, three spins and the end of the bonus.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "quiz/FortuneWheelManager.h"
#include "quiz/QuizMngr.h"
#include "tests/support/EngineFixture.h"

namespace {

// Checks the wheel's two static helpers against tables, then plays whole spins on a wheel with
// twelve labelled segments. The fixture replaces the sector draw with a scripted list, so a test
// knows in advance where each spin lands. A spin takes its price when it starts and books its
// points after simulated time has passed. The points go to the wheel's bonus score and to the
// total of the user held by QuizMngr, which the fixture creates first.
TEST(FortuneWheel, EverySectorAngleLandsOnItsSegment) {
    // Sector k stands for an angle of 30 * (k + 1), and the segments run backwards with
    // wrap-around: (14 - k) % 12. So k = 2, which is 90 degrees, gives 0, and k = 3 gives 11.
    const int expected[12] = {2, 1, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3};  // s = 30, 60, ..., 360
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(FortuneWheelManager::SegmentForAngle(30.0f * (k + 1)), expected[k]) << 30 * (k + 1);
}

TEST(FortuneWheel, OnlyASignAndDigitsArePoints) {
    struct Case {
        const char* text;
        // No value means the text names a gift. That has to stay distinct from "+0", which is a
        // points segment worth zero, and a number too large for int also counts as no points.
        std::optional<int> points;
    } cases[] = {{"+50", 50}, {"-20", -20}, {"+0", 0}, {"T-shirt", std::nullopt}, {"Mug", std::nullopt},
                 {"+", std::nullopt}, {"-", std::nullopt}, {"+5a", std::nullopt}, {"++5", std::nullopt},
                 {"", std::nullopt}, {"+99999999999", std::nullopt}, {" +5", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(FortuneWheelManager::PointsOf(c.text), c.points) << c.text;
}

class FortuneWheelSpins : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        round = engine::GameObject::Create("Round")->AddComponent<QuizMngr>();
        round->userDetailsRef->quizScore = 10;
        auto* wheelObject = engine::GameObject::Create("Wheel");
        circle = engine::GameObject::Create("Circle", wheelObject);
        // Lives until SetUp returns, so the wheel wakes with its circle, labels, button and draw
        // function in place.
        engine::MainLoop::AwakeDeferral building;
        wheel = wheelObject->AddComponent<FortuneWheelManager>();
        wheel->Circle = circle;
        for (int i = 0; i < 12; ++i) {
            auto* label = engine::GameObject::Create("Segment" + std::to_string(i), circle)->AddComponent<ui::Text>();
            // Even segments take 20 points away and odd ones give 10.
            label->text = i % 2 ? "+10" : "-20";
            wheel->allSegmentsText.emplace_back(label);
        }
        auto* button = engine::GameObject::Create("Turn", wheelObject)->AddComponent<ui::Button>();
        wheel->TurnButton = button;
        wheel->CurrentCoinsText = engine::GameObject::Create("Coins", wheelObject)->AddComponent<ui::Text>();
        // Counts the draws as well as feeding them, so spin shows how many turns really started.
        // at() throws if a test turns more often than it scripted.
        wheel->drawSector = [this] { return sectors.at(spin++); };
    }
    QuizMngr* round = nullptr;
    FortuneWheelManager* wheel = nullptr;
    engine::GameObject* circle = nullptr;
    std::vector<int> sectors;
    size_t spin = 0;
};

TEST_F(FortuneWheelSpins, MinusTwentyOnAQuizScoreOfTenGivesZero) {
    sectors = {2};  // s = 90 lands on segment 0, "-20"
    wheel->TurnWheel();
    // The price is taken at the press, before the wheel stops. 700 is left after one spin and 100
    // after three, so a spin costs 300.
    EXPECT_EQ(wheel->CurrentCoinsAmount, 700);
    Advance(4.2);
    EXPECT_EQ(wheel->bonusGameScore, -20);
    // 10 - 20 would be -10, but the total stops at zero, while the bonus score above keeps the
    // full -20.
    EXPECT_EQ(round->userDetailsRef->totalScore, 0);
    // Five full turns plus the 90 degrees of sector 2: -(5 * 360 + 90) = -1890.
    EXPECT_FLOAT_EQ(circle->rect.localEulerAngles.z, -1890);
    EXPECT_EQ(wheel->CurrentCoinsText->text, "700");
}

TEST_F(FortuneWheelSpins, ThreeSpinsThenTheButtonStaysOff) {
    sectors = {0, 11, 10};  // segments 2 (-20), 3 (+10), 4 (-20)
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(wheel->TurnButton->interactable) << i;
        wheel->TurnWheel();
        wheel->TurnWheel();  // pressed again while spinning: nothing
        EXPECT_FALSE(wheel->TurnButton->interactable);
        // Long enough for the spin to end and the button to come back, which the assertion at the
        // top of the next round depends on.
        Advance(10.5);
    }
    EXPECT_EQ(spin, 3u);
    EXPECT_EQ(wheel->spinCounter, 3);
    EXPECT_EQ(wheel->bonusGameScore, -30);
    EXPECT_EQ(wheel->CurrentCoinsAmount, 100);
    EXPECT_FALSE(wheel->TurnButton->interactable);
    // Called directly, past the disabled button: the method itself refuses a fourth spin, so
    // nothing is drawn.
    wheel->TurnWheel();
    EXPECT_EQ(spin, 3u);
}

TEST_F(FortuneWheelSpins, BadGiftIndexIsRefused) {
    // Valid indexes are 0 to 11, so these are the nearest values outside either end.
    wheel->RewardGift(12);
    wheel->RewardGift(-1);
    EXPECT_EQ(log.Count("is not on the wheel"), 2);
}

}  // namespace
