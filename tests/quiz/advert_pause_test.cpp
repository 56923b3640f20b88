// The question loop with in-house adverts on: after every fifth question since the start an advert of the
// selected campaign shows, and the next question waits until it closes.
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "quiz/GameMngr.h"
#include "quiz/QuizMngr.h"
#include "services/InternalAdsCtrl.h"
#include "tests/support/GeneralQuestion.h"
#include "tests/support/SessionFixture.h"

namespace {

// The campaign "Posters" with twelve questions in "en" and two text tips; adverts on or off.
void WriteCampaign(const std::filesystem::path& data, bool adsActive) {
    // Twelve questions, numbered 800 to 811, leave enough after the fifth for the quiz to go on.
    Quiz quiz;
    for (int i = 0; i < 12; ++i) {
        Question q = testsupport::GeneralQuestion(800 + i, i);
        quiz.questionList.push_back(q);
    }
    io::Files::WriteAll(data / "UpdateData/Questions/Posters/en/Question.json", io::ToJson(quiz, true));
    // The parameter changes only "adsActive", so a difference between the two runs comes from that
    // setting. The first text tip is the advert expected on screen.
    io::Files::WriteAll(data / "UpdateData/api_json", std::string(R"({"campaigns":[{"id":5,"name":"Posters",
        "adsActive":)") + (adsActive ? "true" : "false") + R"(,"distributionModel":"B2C","compatibleGames":["Quillora"],
        "translations":[{"language":"en","name":"Posters"}],
        "characters":[{"name":"General","code":"1","translations":[{"language":"en","name":"General"}]}],
        "textTips":[{"translations":[{"language":"en","text":"Visit the museum"}]},
                    {"translations":[{"language":"en","text":"Open on Sundays"}]}],
        "questions":[{"id":800,"category":{"id":9,"name":"General"}}]}]})");
    // The selected campaign and language must match the folders "Posters/en" of the question file
    // written above.
    io::Prefs::SetString("SelectedCampaignPrefs", "Posters");
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
}

// The parameter is the campaign's advert setting: the same session runs once with adverts off and
// once with them on.
class AdvertPause : public testsupport::SessionFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Reads the loop's own time, the one that the waits and the advert's duration are measured in
    // here.
    double Now() { return loop.time().time; }
    // Answers questions until the count since the start is a multiple of five; true once that answer is given.
    bool AnswerUpToAFifthQuestion() {
        // Five passes are enough from any starting count, as one of five successive numbers is a
        // multiple of five. From a count of 3, the third pass answers question 5.
        for (int i = 0; i < 6; ++i) {
            if (!RunUntil([&] { return Answerable(); }, 20)) return false;
            // Read before the answer is given, since the answer leads to the next question and a
            // higher count.
            const bool fifth = GameMngr::overAllAskedQuestions % 5 == 0;
            PressAnswer(true);
            if (fifth) return true;
            // After any other answer the next question must have been asked before the loop goes
            // round. The fifth returns above without this wait, because what follows it is what
            // the test examines.
            const int asked = Game().totalAskedQuestions;
            if (!RunUntil([&] { return Game().totalAskedQuestions > asked; }, 20)) return false;
        }
        return false;
    }
};

TEST_P(AdvertPause, NextQuestionWaitsWhileTheAdvertIsOnScreen) {
    const bool adsActive = GetParam();
    WriteCampaign(data.Path(), adsActive);
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // The advert must be loaded before the first answer, in both runs. Otherwise a missing advert
    // could mean only that it was not ready.
    ASSERT_TRUE(RunUntil([] { return InternalAdsCtrl::Instance && InternalAdsCtrl::Instance->IsAdsReady(); }, 15))
        << "no advert loaded";
    Order({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_TRUE(AnswerUpToAFifthQuestion());
    const int asked = Game().totalAskedQuestions;
    InternalAdsCtrl& ads = *InternalAdsCtrl::Instance;
    // With adverts off this runs its full 20 seconds and returns false. The next question is asked
    // within that time, which the check on the count relies on.
    const bool showed = RunUntil([&] { return ads.IsAdActive(); }, 20);
    if (!adsActive) {
        EXPECT_FALSE(showed);
        EXPECT_TRUE(log.Contains("Can't to show a new interstitial because a it's not allowed by campaign settings"));
        EXPECT_GT(Game().totalAskedQuestions, asked) << "the quiz goes on without an advert";
        return;
    }
    ASSERT_TRUE(showed);
    EXPECT_EQ(ads.adText->text, "Visit the museum");
    const double shownAt = Now();
    ASSERT_TRUE(RunUntil([&] { return !ads.IsAdActive(); }, 20));
    // The advert closes by itself after 15 seconds; the test presses nothing.
    EXPECT_NEAR(Now() - shownAt, 15, 0.1);
    // Compared with the count taken right after the fifth answer, so a question asked before or
    // during the advert would show here.
    EXPECT_EQ(Game().totalAskedQuestions, asked) << "no question while the advert showed";
    ASSERT_TRUE(RunUntil([&] { return Game().totalAskedQuestions > asked; }, 2)) << "the quiz did not go on";
}

INSTANTIATE_TEST_SUITE_P(AdsActive, AdvertPause, ::testing::Bool());

}  // namespace
