// The session flow in the main scene: the start, the question loop and its pacing, the overall game
// timer, the bonus wheel, the game-overs of the room, the master's report and leaving.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "presentation/SFXManager.h"
#include "presentation/VoicesCtrl.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/Globals.h"
#include "quiz/QuizMngr.h"
#include "room/ServerManager.h"
#include "tests/support/SessionFixture.h"

namespace {

// Plays whole sessions in the main scene and checks when each stage begins and what it leaves
// switched on. SessionFlow adds helpers that step frame by frame until a condition holds and
// return the game time it took, so delays are measured on the loop's own clock. A test usually
// starts a session, hands over a question order, then presses answers or delivers calls from other
// players with Receive. An empty order skips the questions and leads straight to the wheel, the
// shortcut used by tests of the later stages.
constexpr double kFrame = 1.0 / 60;

class SessionFlow : public testsupport::SessionFixture {
protected:
    double Now() { return loop.time().time; }
    // Steps frames until `done` holds; the game time that took, or -1 after `limit` seconds.
    template <class Condition>
    double TimeUntil(Condition done, double limit) {
        // The condition is tested before the first frame, so one that already holds gives 0. On a
        // timeout the -1 fails the callers' check for at least 0.
        const double start = Now();
        while (!done()) {
            if (Now() - start > limit) return -1;
            Frame();
        }
        return Now() - start;
    }
    // Hands over `order` during the rules and steps to its first question.
    void StartWith(std::vector<int> order) {
        Order(order);
        // A failed ASSERT only returns from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_GE(TimeUntil([&] { return Game().totalAskedQuestions > 0; }, 10), 0) << "no first question";
    }
    // The in-game items in the leaderboard state the ask step leaves after the player's quiz is over.
    void ExpectLeaderboardItems() {
        EXPECT_FALSE(Screen().newGOBtn->activeSelf());
        EXPECT_TRUE(Screen().quitBtnGo->activeSelf());
        EXPECT_FALSE(Screen().finalScoreTxtGO->activeSelf());
        EXPECT_TRUE(Screen().leaderboardTxtGO->activeSelf());
    }
    // The argument list of a game-over call: one string that happens to be empty, not an empty
    // list.
    net::RpcArgs EmptyText() { return std::vector<std::string>{""}; }
};

struct OrderCase {
    const char* name;
    double orderAt, firstQuestionAt;  // seconds after the rules are shown
};

class OrderTiming : public SessionFlow, public ::testing::WithParamInterface<OrderCase> {};

// The first question needs both the end of the rules, 8 s after they are shown, and an order. An
// order at 3 s therefore waits until 8 s, while one at 11 s starts the question at once.
TEST_P(OrderTiming, FirstQuestionFollowsTheRulesAndTheOrder) {
    const OrderCase c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartSession());
    const double start = Now();
    bool ordered = false;
    const double took = TimeUntil(
        [&] {
            // The order is handed over from inside the condition, which runs before every frame,
            // so it arrives at the wanted time while the clock is still being measured.
            if (!ordered && Now() - start >= c.orderAt) {
                Order({2, 0, 1});
                ordered = true;
            }
            return Game().totalAskedQuestions > 0;
        },
        20);
    // The tolerance is two and a half frames, about 42 ms, since events can only be seen at whole
    // frames.
    EXPECT_NEAR(took, c.firstQuestionAt, 2.5 * kFrame);
    EXPECT_FALSE(Screen().gameRulesTutoriaGO->activeSelf());
    // The first entry of the order {2, 0, 1} is the question being asked.
    EXPECT_EQ(Round().randPickedQuestionNum, 2);
    EXPECT_TRUE(Round().quizCanvas->activeInHierarchy());
    EXPECT_TRUE(Screen().fadeWhitePatchGO->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Session, OrderTiming,
                         ::testing::Values(OrderCase{"DuringTheRules", 3, 8}, OrderCase{"AfterTheRules", 11, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionFlow, EmptyOrderOpensTheWheelAfterTheRules) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    Order({});
    // The wheel is still closed at 7.9 s and open at 8.1 s, so an empty order also waits for the
    // rules to end.
    Advance(7.9);
    EXPECT_FALSE(Game().BonusGameGO->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(Game().BonusGameGO->activeSelf());
    EXPECT_FALSE(Game().QuizCanvases->activeSelf());
    EXPECT_TRUE(Game().isGameOverForThisUser);
    EXPECT_TRUE(Game().isBonusGameStarted);
    EXPECT_EQ(Game().totalAskedQuestions, 0);
    EXPECT_FALSE(log.Contains("Received Question Data Here"));
    // The bonus music takes over from the quiz music.
    const media::AudioSource& music = *SFXManager::Instance->bgAudioSource;
    // Without this check two missing clips would compare equal on the next line.
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip, SFXManager::Instance->bonusbgSFX);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FLOAT_EQ(music.volume, 0.08f);
}

struct TimeUpCase {
    const char* name;
    bool ownTimer;  // this device's overall timer, or another device's call after a press
};

class OverallTimeUp : public SessionFlow, public ::testing::WithParamInterface<TimeUpCase> {};

// The wheel opens while a question is still unfinished, either because this device's time ran out
// or because another player's call came after an answer. That question must still close, but its
// aftermath may only switch the in-game items: no second question follows, although the order
// holds three.
TEST_P(OverallTimeUp, WheelOpensAndThePendingAftermathOnlySwitchesTheItems) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // Shortened before the first question, so the timer runs out during the reveal.
    if (GetParam().ownTimer) Game().totalGameTimer = 2;
    ASSERT_NO_FATAL_FAILURE(StartWith({0, 1, 2}));
    if (GetParam().ownTimer) {
        Advance(2.1);  // the answers are still being revealed
        EXPECT_TRUE(log.Contains("Overall game time is over"));
        EXPECT_LE(Game().progressBarImage->fillAmount, 0.02f);
    } else {
        ASSERT_GE(TimeUntil([&] { return Answerable(); }, 10), 0);
        // The press comes first so that its aftermath is still pending when the call from player 2
        // opens the wheel.
        PressAnswer(true);
        Receive("StartBonusGameForAllUsers", {}, 2);
    }
    EXPECT_TRUE(Game().BonusGameGO->activeSelf());
    EXPECT_FALSE(Game().QuizCanvases->activeSelf());
    EXPECT_TRUE(Game().isGameOverForThisUser);

    // In the timer case nobody answers, so the question has to close by itself, hence the long
    // limit.
    ASSERT_GE(TimeUntil([&] { return Round().numOfAskedQuestions == 1; }, 25), 0) << "the question never closed";
    Frame();
    EXPECT_EQ(Game().totalAskedQuestions, 1);
    EXPECT_EQ(log.Count("Received Question Data Here"), 1);
    EXPECT_TRUE(Game().BonusGameGO->activeSelf());
    ExpectLeaderboardItems();
}

INSTANTIATE_TEST_SUITE_P(Session, OverallTimeUp,
                         ::testing::Values(TimeUpCase{"OwnTimerDuringTheReveal", true},
                                           TimeUpCase{"OtherDeviceAfterAPress", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionFlow, AftermathWaitsHalfASecondPlusTheVoiceClip) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // The lengths come from the cases, not from the scene's voice-over.
    engine::Destroy(VoicesCtrl::Instance.get());
    // The holder goes together with its whole object, and only if the scene has one.
    if (VoicesHolder::Instance) engine::Destroy(&VoicesHolder::Instance->gameObject());
    ASSERT_NO_FATAL_FAILURE(StartWith({0, 1, 2}));
    struct Case {
        // The wait is 0.5 s plus the clip: a clip of 1.5 s closes the question after 2.0 s, and no
        // clip after 0.5 s.
        float voice;
        double closesAfter;
    } cases[] = {{0, 0.5}, {1.5f, 2.0}, {0.25f, 0.75}};
    bool correct = true;
    for (const auto& c : cases) {
        ASSERT_GE(TimeUntil([&] { return Answerable(); }, 10), 0);
        // Set once the question can be answered and right before the press, so this length is the
        // one the aftermath uses.
        Game().GetVoiceLength(c.voice);
        const int closed = Round().numOfAskedQuestions;
        PressAnswer(correct);
        // Right and wrong answers alternate, as the wait has to be the same for both.
        correct = !correct;
        EXPECT_NEAR(TimeUntil([&] { return Round().numOfAskedQuestions > closed; }, 10), c.closesAfter, 2.5 * kFrame)
            << "voice clip " << c.voice;
    }
}

TEST_F(SessionFlow, LoopGoesOnPastEveryFifthQuestion) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // This count is static and carries over from earlier tests in the same run, so only
    // differences from it are checked.
    const int before = GameMngr::overAllAskedQuestions;
    // Seven questions for six answers, so that the last answer still has a question to follow it.
    ASSERT_NO_FATAL_FAILURE(StartWith({0, 1, 2, 3, 4, 5, 6}));
    // Six answers pass at least one multiple of five of the count since the start.
    for (int answered = 1; answered <= 6; ++answered) {
        ASSERT_GE(TimeUntil([&] { return Answerable(); }, 10), 0) << "question " << answered;
        PressAnswer(answered % 2 == 0);
        ASSERT_GE(TimeUntil([&] { return Game().totalAskedQuestions == answered + 1; }, 5), 0)
            << "no question after question " << before + answered << " since the start";
    }
    // The seventh question was asked but not answered, and it counts too.
    EXPECT_EQ(GameMngr::overAllAskedQuestions, before + 7);
}

// The scene's own count restarts at 0 with the reload, while the static one goes on: one question
// before the reload and one after it make before + 2.
TEST_F(SessionFlow, CountSinceTheStartSpansAReload) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    const int before = GameMngr::overAllAskedQuestions;
    ASSERT_NO_FATAL_FAILURE(StartWith({0, 1}));
    ASSERT_NO_FATAL_FAILURE(ReloadSession());
    EXPECT_EQ(Game().totalAskedQuestions, 0);
    EXPECT_EQ(GameMngr::overAllAskedQuestions, before + 1);
    ASSERT_NO_FATAL_FAILURE(StartWith({1}));
    EXPECT_EQ(Game().totalAskedQuestions, 1);
    EXPECT_EQ(GameMngr::overAllAskedQuestions, before + 2);
}

TEST_F(SessionFlow, LateWheelCallChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    Order({});
    // Past the 8 s of the rules, so the empty order has opened the wheel.
    Advance(8.2);
    ASSERT_TRUE(Game().BonusGameGO->activeSelf());
    Receive("StartBonusGameForAllUsers", {}, 2);  // while the wheel is open
    EXPECT_TRUE(Game().BonusGameGO->activeSelf());

    Game().EndBonusGame();
    EXPECT_FALSE(Game().BonusGameGO->activeSelf());
    EXPECT_TRUE(Game().QuizCanvases->activeSelf());
    // Calls from another device while the ended wheel is still there, and after it was removed (3 s).
    double now = 0;
    // At 0.5 s the ended wheel is only hidden, at 3.5 s its object is gone. A late call must cope
    // with both and must not hide the quiz again.
    for (double at : {0.5, 3.5}) {
        Advance(at - now);
        now = at;
        Receive("StartBonusGameForAllUsers", {}, 2);
        Frame();
        // The reference is tested first because it becomes empty once the object is destroyed.
        EXPECT_TRUE(!Game().BonusGameGO || !Game().BonusGameGO->activeSelf()) << at << " s after the end";
        EXPECT_TRUE(Game().QuizCanvases->activeSelf()) << at << " s after the end";
    }
    EXPECT_FALSE(Game().BonusGameGO);
    EXPECT_TRUE(Screen().endSessionUIGO->activeSelf());
}

TEST_F(SessionFlow, MasterReportsOnceWhenEveryListedPlayerHasFinished) {
    ASSERT_NO_FATAL_FAILURE(StartSession({"Other_nick", "Third_nick"}));
    // Only this player gets a record here. Third_nick is in the room without one, so the master
    // waits for two players: Other and itself.
    AddProgress("Other", 30);
    Order({});
    Advance(8.2);
    Game().EndBonusGame();
    EXPECT_EQ(Server().AllUsersDataList.size(), 2u) << "the own final record arrives first";
    // Ending the own wheel counts as the first of the two finished players.
    EXPECT_EQ(Game().m_TotalUsersSubmittedFinalScore, 1);
    // Four seconds would be enough for the report to go out, so its absence shows that the master
    // is still waiting for Other.
    Advance(4);
    EXPECT_FALSE(Globals::Instance->isGameStarted);
    EXPECT_FALSE(Game().isReportSent);
    EXPECT_FALSE(Game().IsGameOver());

    Receive("GameOver", EmptyText(), 2);  // the other player's wheel has ended
    // The checks at 2.4 s and 2.6 s enclose the delay between the last game-over and the report.
    Advance(2.4);
    EXPECT_FALSE(Game().isReportSent);
    Advance(0.2);
    EXPECT_TRUE(Game().isReportSent);
    EXPECT_TRUE(Game().IsGameOver());
    EXPECT_FALSE(log.Contains("Inside CreateUserReport"));
    // The report itself is created within the next second, after the flag is already set.
    Advance(1);
    EXPECT_EQ(log.Count("Inside CreateUserReport"), 1);
    EXPECT_GE(Round().gameEndTime, Round().gameStartTime);

    // The late player raises the count to 3, but no second report may follow.
    AddProgress("Third", 20);
    Receive("GameOver", EmptyText(), 3);  // after the session closed: counted only
    Advance(5);
    EXPECT_EQ(Game().m_TotalUsersSubmittedFinalScore, 3);
    EXPECT_EQ(log.Count("Inside CreateUserReport"), 1);
}

// A room member that does not play (no progress record) cannot complete the master's count, and a
// sender that is not in the room at all is not counted either.
TEST_F(SessionFlow, GameOverCountsOnlyPlayersWithARecord) {
    ASSERT_NO_FATAL_FAILURE(StartSession({"Other_nick", "Watcher_nick"}));
    AddProgress("Other", 30);
    Order({});
    Advance(8.2);
    Game().EndBonusGame();
    // Player 3 is Watcher_nick, in the room but without a record, and 9 is the number of nobody in
    // the room.
    for (int stranger : {3, 9}) {
        Receive("GameOver", EmptyText(), stranger);
        EXPECT_TRUE(log.Contains("Game-over of player " + std::to_string(stranger) +
                                 " ignored: no progress record of that player"));
    }
    Advance(5);
    EXPECT_EQ(Game().m_TotalUsersSubmittedFinalScore, 1);
    EXPECT_FALSE(Game().isReportSent);

    // The one other player with a record completes the count: 2 finished out of 2 records.
    Receive("GameOver", EmptyText(), 2);
    Advance(3);
    EXPECT_EQ(Game().m_TotalUsersSubmittedFinalScore, 2);
    EXPECT_TRUE(Game().isReportSent);
}

TEST_F(SessionFlow, WheelCallBeforeTheOrderIsIgnored) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    Receive("StartBonusGameForAllUsers", {}, 2);  // during the rules, before the question order
    EXPECT_TRUE(log.Contains("StartBonusGameForAllUsers ignored: this device's game is not running"));
    EXPECT_FALSE(Game().BonusGameGO->activeSelf());
    EXPECT_FALSE(Game().isGameOverForThisUser);
    // A normal start afterwards shows that the ignored call left nothing behind that would end the
    // quiz early.
    ASSERT_NO_FATAL_FAILURE(StartWith({0, 1}));
    EXPECT_TRUE(Round().quizCanvas->activeInHierarchy());
    EXPECT_FALSE(Game().BonusGameGO->activeSelf());
}

TEST_F(SessionFlow, RepeatedGameOverOfOnePlayerCountsOnce) {
    ASSERT_NO_FATAL_FAILURE(StartSession({"Other_nick", "Third_nick"}));
    AddProgress("Other", 30);
    AddProgress("Third", 20);
    for (auto& record : Server().AllUsersDataList) record->isGameOver = true;  // kept by the sweep
    Order({});
    Advance(8.2);
    Game().EndBonusGame();
    Receive("GameOver", EmptyText(), 2);
    // Counted twice, player 2 would bring the total to 3, equal to the three records, and the
    // report would leave without player 3.
    Receive("GameOver", EmptyText(), 2);
    EXPECT_EQ(Game().m_TotalUsersSubmittedFinalScore, 2);
    EXPECT_TRUE(log.Contains("Repeated game-over of player 2 ignored"));
    Advance(5);
    EXPECT_FALSE(Game().isReportSent) << "the report left before the third player finished";

    Receive("GameOver", EmptyText(), 3);
    Advance(3);
    EXPECT_TRUE(Game().isReportSent);
}

// The first call comes from player 2, who is not the master, and must change nothing even after 5
// s. The second uses the default sender, the master, and takes effect in two stages: the
// final-score items after 2 s, then the panel about 2 s later.
TEST_F(SessionFlow, FinalScoreUpdateFromTheMasterRebuildsThePanelTwoSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    AddProgress("Ann", 40);
    AddProgress("Bob", 70);
    Receive("GameOverScoreUpdate", {}, 2);  // not the master
    Advance(5);
    EXPECT_FALSE(Screen().finalScoreTxtGO->activeSelf());
    EXPECT_FALSE(Screen().endSessionUIGO->activeSelf());

    Receive("GameOverScoreUpdate");
    Advance(1.9);
    EXPECT_FALSE(Screen().finalScoreTxtGO->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(Screen().finalScoreTxtGO->activeSelf());
    EXPECT_TRUE(Screen().newGOBtn->activeSelf());
    EXPECT_FALSE(Screen().leaderboardTxtGO->activeSelf());
    Advance(2);
    EXPECT_TRUE(Screen().endSessionUIGO->activeSelf());
    // Bob's 70 ranks above Ann's 40, although Ann was added first.
    EXPECT_EQ(Screen().miniLeaderboardNamesHolderGO->GetChild(0)->GetComponent<ui::Text>()->text, "Bob");
    EXPECT_EQ(Screen().miniLeaderboardNamesHolderGO->GetChild(1)->GetComponent<ui::Text>()->text, "Ann");
}

struct LeaveCase {
    const char* name;
    bool quitting;
};

class Leaving : public SessionFlow, public ::testing::WithParamInterface<LeaveCase> {};

// Both ways out leave the room first and differ only in what follows: the quit button ends the
// application, the other loads the scene again.
TEST_P(Leaving, LeavesTheRoomThenQuitsOrReloads) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // Only a reload removes this object, so finding it again after the wait means that the scene
    // stayed.
    engine::GameObject::Create("MarkerOfThisScene");
    if (GetParam().quitting)
        Screen().QuitGameBtn();
    else
        Screen().GoBackToRegistration();
    EXPECT_TRUE(log.Contains("Trying to leave the room"));
    Advance(0.5);
    EXPECT_TRUE(log.Contains("Leaving Room"));
    // Each outcome is checked in both directions, so a leave that both quits and reloads fails as
    // well.
    EXPECT_EQ(loop.quitRequested(), GetParam().quitting);
    EXPECT_EQ(log.Contains("Quiting Application"), GetParam().quitting);
    EXPECT_EQ(log.Contains("Loading Registration Scene"), !GetParam().quitting);
    EXPECT_EQ(engine::GameObject::Find("MarkerOfThisScene") == nullptr, !GetParam().quitting);
    if (GetParam().quitting) {
        EXPECT_FALSE(client->InRoom());
    }
}

INSTANTIATE_TEST_SUITE_P(Session, Leaving,
                         ::testing::Values(LeaveCase{"QuitButton", true}, LeaveCase{"BackToRegistration", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
