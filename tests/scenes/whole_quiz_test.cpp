// A whole quiz on one device in the main scene: rules, twelve questions answered right, wrong and
// not at all, an explanation, the streak states, the bonus, game over and the end-of-session panel.
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "quiz/AnswerButton.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/PlayerAnswersOngoingStatistics.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "room/ServerManager.h"
#include "tests/support/GeneralQuestion.h"
#include "tests/support/MainGameFixture.h"

namespace {

using State = AnswersStatOngoingStates;

// Twelve questions of one campaign "Test" in English, each correct answer with an explanation.
void WriteCampaign(const std::filesystem::path& root) {
    Quiz quiz;
    for (int i = 0; i < 12; ++i) {
        Question q = testsupport::GeneralQuestion(500 + i, i);
        // The text before "#" is the answer and the text after it the explanation: "Right
        // 3#Because 3." should appear on the button as "Right 3".
        q.answers = {{"Right " + std::to_string(i) + "#Because " + std::to_string(i) + ".", true},
                     {"Wrong a" + std::to_string(i), false},
                     {"Wrong b" + std::to_string(i), false}};
        quiz.questionList.push_back(q);
    }
    io::Files::WriteAll(root / "Questions/Test/en/Question.json", io::ToJson(quiz, true));
    const char* document = R"({"campaigns":[{"id":3,"name":"Test","distributionModel":"B2C",
        "compatibleGames":["Quillora"],
        "translations":[{"language":"en","name":"Test","description":"AnswerExplaination"}],
        "characters":[{"name":"General","code":"1","translations":[{"language":"en","name":"General"}]}],
        "questions":[{"id":500,"category":{"id":9,"name":"General"}}]}]})";
    // Both files have to exist before the scene loads, and the preferences below must name the
    // same campaign and language as the path of the question file.
    io::Files::WriteAll(root / "api_json", document);
    io::Prefs::SetString("SelectedCampaignPrefs", "Test");
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
}

class WholeQuiz : public testsupport::MainGameFixture {
protected:
    QuizMngr& Round() { return *QuizMngr::Instance; }

    // Finds a button of the wanted kind by matching its text with the answers of the question now
    // picked. Text and correctness must both fit, so with false it returns the first wrong answer
    // in button order. The list in memory must already hold the answers without their
    // explanations, or the right one would never match. Null means that no button fits.
    engine::GameObject* ButtonWith(bool correct) {
        const Question& q = Round().allQuiz->questionList[static_cast<size_t>(Round().randPickedQuestionNum)];
        for (auto& ref : Round().answerBtnList) {
            const std::string text = AnswerButton::AnswerOf(*ref);
            for (const auto& a : q.answers)
                if (a.answer == text && a.isCorrect == correct) return ref.get();
        }
        return nullptr;
    }
    // Looks at the canvas, the first button and the pressed flag together, because a click made
    // while one of them is not ready would not count as an answer.
    bool Answerable() {
        auto* first = Round().answerBtnList.front().get();
        auto* click = first ? first->GetComponent<ui::Button>() : nullptr;
        return Round().quizCanvas->activeSelf() && click && click->enabled() && !Round().answerBtnPressed;
    }
};

TEST_F(WholeQuiz, PlaysTwelveQuestionsToTheEndOfSessionPanel) {
    WriteCampaign(data / "UpdateData");
    LoadMainGame();
    RegisterAndStart("Tester");

    std::vector<std::pair<State, int>> streaks;
    std::vector<std::string> progressAndGameOver;
    // An otherwise empty object that serves as the owner of both subscriptions below.
    auto* watcher = engine::GameObject::Create("Watcher")->AddComponent<engine::Component>();
    PlayerAnswersOngoingStatistics::onAnswerStateChanged.Listen(*watcher,
                                                                [&](State s, int n) { streaks.emplace_back(s, n); });
    rx::MessageBroker::Default()
        .Receive<RXMsg>([&](const RXMsg& m) {
            // Other message kinds pass through the same type and are ignored.
            if (m.msgID() != MSG_ID::RECEIVE_USER_PROGRESS_DATA_FROM_CLIENT) return;
            const auto& users = ServerManager::Instance->AllUsersDataList;
            // The line is composed when the message arrives, so it keeps the game-over count of
            // that moment. That is how the order of the final record and the game-over can be
            // checked later.
            progressAndGameOver.push_back(std::string("progress") + (users.back()->isGameOver ? " final" : "") +
                                          " after " + std::to_string(GameMngr::Instance->m_TotalUsersSubmittedFinalScore) +
                                          " game-overs");
        })
        .AddTo(*watcher);

    // Rules for 8 s, then the first question once the master's order has come.
    ASSERT_TRUE(RunUntil([&] { return GameUIMngr::Instance->gameRulesTutoriaGO->activeSelf(); }, 10));
    // Waiting on the buttons covers both the rules screen and the arrival of the question order.
    ASSERT_TRUE(RunUntil([&] { return Answerable(); }, 30)) << "no first question";
    EXPECT_FALSE(GameUIMngr::Instance->gameRulesTutoriaGO->activeSelf());
    ASSERT_EQ(GameMngr::Instance->allQuestionsToAskFromServer.size(), 12u);

    // Right, right, right, wrong, wrong, time-out, then right and wrong by turns.
    const std::vector<std::string> plan = {"right", "right", "right", "wrong", "wrong", "none",
                                           "right", "wrong", "right", "wrong", "right", "right"};
    bool explanationShown = false;
    for (size_t i = 0; i < plan.size(); ++i) {
        ASSERT_TRUE(RunUntil([&] { return Answerable(); }, 40)) << "question " << i;
        // Copied before answering; the question counts as closed once the live counter passes this
        // value.
        const int asked = Round().numOfAskedQuestions;
        if (plan[i] != "none") {
            auto* button = ButtonWith(plan[i] == "right");
            ASSERT_NE(button, nullptr);
            // The explanation must have been split off before the text reached the button.
            EXPECT_EQ(AnswerButton::AnswerOf(*ButtonWith(true)).find('#'), std::string::npos);
            ASSERT_TRUE(ui::EventSystem::Instance->Click(*button));
            // A second click on the same button must either be refused or find the answer already
            // marked as pressed.
            ASSERT_TRUE(ui::EventSystem::Instance->Click(*button) == false || Round().answerBtnPressed);
        }
        // The explanation is showing only for part of the wait, so it is looked for on each pass
        // and remembered once seen. For "none" nothing was clicked, and this wait simply lasts
        // until the question times out.
        ASSERT_TRUE(RunUntil([&] {
            explanationShown = explanationShown || GameMngr::Instance->answerDescriptionGO->activeSelf();
            return Round().numOfAskedQuestions > asked;
        }, 40)) << "question " << i << " never closed";
    }

    const User& user = *Round().userDetailsRef;
    EXPECT_EQ(user.totalAttemptedQuestions, 12);
    // The plan has seven "right", four "wrong" and one "none". The time-out counts as a wrong
    // answer, which gives 5, and seven right answers at 10 points each give 70.
    EXPECT_EQ(user.totalCorrectAnswers, 7);
    EXPECT_EQ(user.totalWrongAnswers, 5);
    EXPECT_EQ(user.quizScore, 70);
    EXPECT_EQ(user.totalScore, 70);
    // The master's order may repeat a question: one answer record per question, every counter per answer.
    const auto& order = GameMngr::Instance->allQuestionsToAskFromServer;
    // A set drops repeats: an order holding 4 twice and ten other questions gives 11 records,
    // although 12 answers were counted.
    const std::set<int> distinct(order.begin(), order.end());
    EXPECT_EQ(user.statsQuestAnsList->size(), distinct.size());
    // Four wrong clicks give four entries, and the time-out at index 5 normally adds a fifth. It
    // adds none when its question is already among the first two entries, which come from the
    // wrong answers at 3 and 4. If order[3] and order[5] are both 7, the expected size is 4; if
    // order[5] is new, it is 5.
    EXPECT_EQ(Round().wrongAnswersList.size(), 4u + (std::count(order.begin(), order.begin() + 5, order[5]) &&
                                                             std::find(Round().wrongAnswersList.begin(),
                                                                       Round().wrongAnswersList.begin() + 2, order[5]) !=
                                                                 Round().wrongAnswersList.begin() + 2
                                                         ? 0u
                                                         : 1u));
    EXPECT_TRUE(explanationShown);
    // The number restarts at 1 when the answers change between right and wrong. The time-out
    // continues the two wrong answers, hence the 3 with SCORRED_BADLY. The state of the seventh
    // entry is copied from the recorded one, so only its number is compared here; the two states
    // allowed for it are checked below.
    const std::vector<std::pair<State, int>> expectedStreaks = {
        {State::CORRECT, 1}, {State::SCORRED_OK, 2},      {State::SCORRED_PERFECT, 3}, {State::WRONG, 1},
        {State::WRONG, 2},   {State::SCORRED_BADLY, 3},   {streaks.size() > 6 ? streaks[6].first : State::CORRECT, 1},
        {State::WRONG, 1},   {State::CORRECT, 1},         {State::WRONG, 1},           {State::CORRECT, 1},
        {State::SCORRED_OK, 2}};
    EXPECT_EQ(streaks, expectedStreaks);
    ASSERT_FALSE(streaks.empty());
    EXPECT_TRUE(streaks[6].first == State::CORRECT || streaks[6].first == State::CORRECT_AFTER_SEVERAL_WRONG);

    // The order is done: the wheel opens. The player fills the wheel form and spins three times;
    // the end of the wheel sends the final record, then the game-over.
    ASSERT_TRUE(RunUntil([&] { return GameMngr::Instance->BonusGameGO && GameMngr::Instance->BonusGameGO->activeSelf(); }, 5));
    auto* bonus = GameMngr::Instance->BonusGameGO.get();
    auto& events = *ui::EventSystem::Instance;
    // A click gives the field the focus and the typed text goes to the focused field. Name and
    // mobile both receive "Tester", which is why that word stands on both sides of the address in
    // the stored row.
    for (const char* field : {"PlayerForm/Name", "PlayerForm/Email", "PlayerForm/Mobile"}) {
        ASSERT_TRUE(events.Click(*bonus->FindChild(field))) << field;
        events.TextInput(std::string(field) == "PlayerForm/Email" ? "player@example.org" : "Tester");
    }
    Frame();
    ASSERT_TRUE(events.Click(*bonus->FindChild("PlayerForm/Start")));
    auto* spin = bonus->FindChild("Turn");
    for (int i = 0; i < 3; ++i) {
        // The button must be usable again before the next spin, so this also waits for the
        // previous one to finish.
        ASSERT_TRUE(RunUntil([&] { return spin->GetComponent<ui::Button>()->interactable; }, 15)) << "spin " << i;
        // Emptied before each spin, so after the loop only messages sent since the last click
        // remain.
        progressAndGameOver.clear();
        ASSERT_TRUE(events.Click(*spin));
    }
    ASSERT_TRUE(RunUntil([&] { return GameMngr::Instance->isBonusGameFinished; }, 15));
    // Exactly one message, marked final and sent while no game-over had been counted: the record
    // has to arrive first. The next line sees the count reach 1.
    EXPECT_EQ(progressAndGameOver, std::vector<std::string>{"progress final after 0 game-overs"});
    EXPECT_EQ(GameMngr::Instance->m_TotalUsersSubmittedFinalScore, 1);
    // Kept for the leaderboard check below. The wheel can change the total, so it is read here and
    // not expected to be 70.
    const int finalScore = Round().userDetailsRef->totalScore;
    EXPECT_GE(finalScore, 0);
    // A file that cannot be read becomes an empty text, so the row is not found and the check
    // fails.
    EXPECT_TRUE(io::Files::ReadAll(data / "SpinningPlayers.csv").value_or("").find("Tester,player@example.org,Tester") !=
                std::string::npos);

    ASSERT_TRUE(RunUntil([&] { return GameMngr::Instance->IsGameOver(); }, 10));
    Advance(2);
    auto* names = GameUIMngr::Instance->miniLeaderboardNamesHolderGO.get();
    auto* scores = GameUIMngr::Instance->miniLeaderboardScoresHolderGO.get();
    EXPECT_TRUE(GameUIMngr::Instance->endSessionUIGO->activeSelf());
    EXPECT_EQ(names->GetChild(0)->GetComponent<ui::Text>()->text, "Tester");
    EXPECT_EQ(scores->GetChild(0)->GetComponent<ui::Text>()->text, std::to_string(finalScore));
    // With a single player the second row has nothing to show and must be hidden.
    EXPECT_FALSE(scores->GetChild(1)->activeSelf());
    EXPECT_TRUE(log.Contains("Inside CreateUserReport"));
}

}  // namespace
