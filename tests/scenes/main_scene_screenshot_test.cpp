// The main scene drawn offscreen: the question screen is on the picture, not a blank frame.
#include <gtest/gtest.h>

#include <set>

#include "platform/render/OffscreenBackend.h"
#include "quiz/QuizMngr.h"
#include "tests/support/MainGameFixture.h"

namespace {

class MainSceneScreenshot : public testsupport::MainGameFixture {};

TEST_F(MainSceneScreenshot, QuestionScreenIsDrawn) {
    LoadMainGame();
    RegisterAndStart("Ada");
    ASSERT_TRUE(RunUntil([] { return QuizMngr::Instance && QuizMngr::Instance->quizCanvas->activeSelf(); }, 40));
    Advance(3);  // the answers are typed
    const auto picture = render::DrawOffscreen(540, 960);
    ASSERT_TRUE(picture);
    std::set<uint32_t> colours;
    int light = 0;
    for (int y = 0; y < picture->height; y += 4)
        for (int x = 0; x < picture->width; x += 4) {
            const auto p = picture->GetPixel(x, y);
            colours.insert(static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++light;
        }
    EXPECT_GT(colours.size(), 20u);
    EXPECT_GT(light, 500);  // the white answer buttons
}

}  // namespace
