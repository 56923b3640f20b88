// The game screen: the bottom block of the best players, its toggle and first reveal, the
// end-of-session panel and the one leave a scene allows.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/EventSystem.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/QuizMngr.h"
#include "quiz/ScoreCtrl.h"
#include "room/ServerManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SessionFixture.h"

namespace {

// Tests the game screen at two depths. BottomBlock adds the managers and ten text slots to an
// otherwise empty scene and calls the refresh directly, so ranking and colours are checked without
// a session. GameScreen starts a whole session through SessionFixture and steps game time to
// sample moves, delays and panel contents. OneLeave builds on it to try a second leave while the
// first is still under way. The slots and panels are read back as short strings, so one comparison
// covers text, visibility and colour together.
const media::Color kWhite{1, 1, 1, 1};

// A screen with a bottom block of five slots over the room's progress list.
class BottomBlock : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* managers = engine::GameObject::Create("Managers");
        round = managers->AddComponent<QuizMngr>();
        score = managers->AddComponent<ScoreCtrl>();
        server = managers->AddComponent<ServerManager>();
        screen = managers->AddComponent<GameUIMngr>();
        auto* block = engine::GameObject::Create("Block");
        for (int i = 0; i < 5; ++i) {
            // Each pass adds one name slot and one score slot, so the same index in both lists
            // belongs to one row. The slots start hidden, so a row that shows must have been
            // switched on by the refresh.
            for (auto* list : {&screen->botDataBlockNamesTList, &screen->botDataBlockScoresTList}) {
                auto* slot = engine::GameObject::Create("Slot", block);
                slot->SetActive(false);
                list->emplace_back(slot->AddComponent<ui::Text>());
            }
        }
        // The refresh recognises the own row by this name, which is why the cases below list a
        // player called "Me".
        round->userDetailsRef->username = "Me";
        Frame();
    }
    void SetPlayers(const std::vector<std::pair<std::string, int>>& players) {
        server->AllUsersDataList.clear();
        for (const auto& [name, total] : players) {
            auto user = std::make_shared<User>();
            user->username = name;
            // The total is part of the internal name, so two players who share a username stay
            // distinct: "Me_80" and "Me_70".
            user->userInternalName = name + "_" + std::to_string(total);
            user->totalScore = total;
            server->AllUsersDataList.push_back(user);
        }
    }
    // "name score" of a shown slot, "-" for a hidden one; a '*' marks the player's colour.
    std::string Slot(size_t i) const {
        const ui::Text* name = screen->botDataBlockNamesTList[i].get();
        const ui::Text* points = screen->botDataBlockScoresTList[i].get();
        // A row counts as hidden only when both of its texts are. If just one were switched off,
        // the row would still be spelled out and fail against the expected "-".
        if (!name->gameObject().activeSelf() && !points->gameObject().activeSelf()) return "-";
        const auto mark = [&](const ui::Text* t) {
            // Any colour other than the player's own or white gives "?", which no case expects, so
            // a wrongly tinted text fails the comparison.
            if (t->color == screen->curUsersColorInLeaderboard) return "*";
            return t->color == kWhite ? "" : "?";
        };
        return name->text + mark(name) + " " + points->text + mark(points);
    }

    QuizMngr* round = nullptr;
    ScoreCtrl* score = nullptr;
    ServerManager* server = nullptr;
    GameUIMngr* screen = nullptr;
};

// The three best fill the first slots. If the own name is not among them but is listed, it fills
// both remaining slots: totals 90, 70, 50, 40 put "Me" fourth, so slots four and five both read
// "Me 40". If the name already stands in the top three, or is not listed at all, those two slots
// stay hidden. Two players of the same name are both coloured, since the match is by username.
TEST_F(BottomBlock, ShowsTheBestThreeAndTheOwnRowInEveryFurtherSlot) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> players;
        std::vector<std::string> slots;
    } cases[] = {
        {"fourth of five",
         {{"Ann", 50}, {"Bob", 90}, {"Me", 40}, {"Cy", 70}, {"Dee", 10}},
         {"Bob 90", "Cy 70", "Ann 50", "Me* 40*", "Me* 40*"}},
        {"no progress of my own", {{"Ann", 50}, {"Bob", 90}, {"Cy", 70}, {"Dee", 10}}, {"Bob 90", "Cy 70", "Ann 50", "-", "-"}},
        {"another player of my name",
         {{"Me", 80}, {"Ann", 90}, {"Me", 70}, {"Bob", 60}},
         {"Ann 90", "Me* 80*", "Me* 70*", "-", "-"}},
        {"among the three", {{"Me", 30}, {"Ann", 90}}, {"Ann 90", "Me* 30*", "-", "-", "-"}},
        {"nobody yet", {}, {"-", "-", "-", "-", "-"}},
    };
    // One screen for all cases: every refresh starts from hidden white slots.
    for (const auto& c : cases) {
        // The cases run from full to empty on the same slots, so a row or colour left over from
        // the case before would show up here.
        SetPlayers(c.players);
        screen->UpdateDataInBotBlock(score->GetPlayerPosData(3));
        std::vector<std::string> slots;
        for (size_t i = 0; i < 5; ++i) slots.push_back(Slot(i));
        EXPECT_EQ(slots, c.slots) << c.name;
    }
}

class GameScreen : public testsupport::SessionFixture {
protected:
    void SetUp() override {
        // The key is pressed from the loop's input callback, within the frame that should see it.
        // Clearing the flag straight away makes one PressEscape one key press, not one per frame.
        loop.onInput.Add([this] {
            if (escapeInNextFrame) engine::Input::PressKey(engine::KeyCode::Escape);
            escapeInNextFrame = false;
        });
    }
    void PressEscape() {
        escapeInNextFrame = true;
        Frame();
    }
    engine::Vec2 BlockAt() const { return GameUIMngr::Instance->botDataBlockRectT->rect.anchoredPosition; }
    std::string Column(const engine::Ref<engine::GameObject>& column, size_t place) {
        // All three columns are indexed by place, so the same child index gives the name, score
        // and rank of one row.
        engine::GameObject* child = column->GetChild(place);
        return child->activeSelf() ? child->GetComponent<ui::Text>()->text : "-";
    }
    // "name score" per place of the end-of-session panel, "-" for a hidden score.
    std::vector<std::string> Panel() {
        std::vector<std::string> places;
        for (size_t i = 0; i < 10; ++i) {
            const std::string rank = Screen().miniLeaderboardRankHolderGO->GetChild(i)->activeSelf() ? "" : "(no rank)";
            places.push_back(Column(Screen().miniLeaderboardNamesHolderGO, i) + " " +
                             Column(Screen().miniLeaderboardScoresHolderGO, i) + rank);
        }
        return places;
    }

    bool escapeInNextFrame = false;
};

struct SecondLeave {
    const char* name;
    bool quitButton;
};

class OneLeave : public GameScreen, public ::testing::WithParamInterface<SecondLeave> {};

// The first Escape starts leaving for the registration scene. The second leave, by key or by
// button, must neither log another attempt nor turn the reload into a quit.
TEST_P(OneLeave, OnlyTheFirstLeaveOfTheSceneStarts) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // This object belongs to the current scene only, so it disappears when the scene is loaded
    // again.
    engine::GameObject::Create("MarkerOfThisScene");
    PressEscape();
    EXPECT_EQ(log.Count("Trying to leave the room"), 1);
    // The second leave has to come before the reload. Afterwards it would be the first leave of a
    // new scene and prove nothing.
    ASSERT_TRUE(engine::GameObject::Find("MarkerOfThisScene")) << "still the same scene";
    if (GetParam().quitButton)
        Screen().QuitGameBtn();
    else
        PressEscape();
    Advance(1);
    EXPECT_EQ(log.Count("Trying to leave the room"), 1);
    EXPECT_FALSE(loop.quitRequested());
    EXPECT_EQ(log.Count("Loading Registration Scene"), 1);
    EXPECT_FALSE(engine::GameObject::Find("MarkerOfThisScene")) << "the scene was loaded again";
}

INSTANTIATE_TEST_SUITE_P(GameScreen, OneLeave,
                         ::testing::Values(SecondLeave{"EscapeTwice", false}, SecondLeave{"EscapeThenQuit", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameScreen, EndOfSessionPanelIsRebuiltOnEveryRun) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    // Leaves only the four records added below, so the expected places are known exactly.
    Server().AllUsersDataList.clear();
    AddProgress("Ann", 40);
    AddProgress("Bob", 70);
    // A negative total appears as 0 in the panel but still ranks last.
    AddProgress("Cy", -5);
    AddProgress("Tester", 55);
    Screen().StartCoroutine(Screen().ShowSessionEndPanel({}));
    EXPECT_FALSE(Screen().questionsScreenGO->activeSelf());
    // Samples at 1.9 s and 2.1 s enclose the two-second delay before the panel opens.
    Advance(1.9);
    EXPECT_FALSE(Screen().endSessionUIGO->activeSelf());
    Advance(0.2);
    EXPECT_TRUE(Screen().endSessionUIGO->activeSelf());
    EXPECT_TRUE(Screen().starSheetGO->activeSelf());
    // An unused place keeps its name text visible but empty, while its score and rank are hidden:
    // "" + " " + "-" + "(no rank)".
    std::vector<std::string> expected(10, " -(no rank)");
    expected[0] = "Bob 70";
    expected[1] = "Tester 55";
    expected[2] = "Ann 40";
    expected[3] = "Cy 0";
    EXPECT_EQ(Panel(), expected);
    EXPECT_EQ(Screen().finalScoreValueText->text, "55") << "this player's own total, as its row shows it";

    // Started again 2.5 s after the first run, with fewer players.
    Advance(0.4);
    // Only the first record is kept. It is still Ann, although Bob leads the panel, so building
    // the panel must leave the order of the shared list alone.
    Server().AllUsersDataList.erase(Server().AllUsersDataList.begin() + 1, Server().AllUsersDataList.end());
    Server().AllUsersDataList[0]->totalScore = 95;
    AddProgress("Dee", 60);
    Screen().StartCoroutine(Screen().ShowSessionEndPanel({}));
    Advance(2.1);
    expected[0] = "Ann 95";
    expected[1] = "Dee 60";
    // Places three and four were filled by the first run, so the second run has to blank them, not
    // just write its own two rows.
    expected[2] = " -(no rank)";
    expected[3] = " -(no rank)";
    EXPECT_EQ(Panel(), expected);
    EXPECT_EQ(Screen().finalScoreValueText->text, "0") << "this player is no longer listed";
    // Now 3.1 s after the second start: the star sheet has gone again while the panel stays open.
    Advance(1);
    EXPECT_FALSE(Screen().starSheetGO->activeSelf());
    EXPECT_TRUE(Screen().endSessionUIGO->activeSelf());
}

TEST_F(GameScreen, BottomBlockMovesWithItsButton) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    auto& events = *ui::EventSystem::Instance;
    EXPECT_EQ(BlockAt(), (engine::Vec2{0, -147}));
    struct Step {
        double after;
        bool raised;
        float y;
    } steps[] = {{0.3, true, 219}, {0.3, false, -147}, {0.3, true, 219}};
    for (const auto& step : steps) {
        ASSERT_TRUE(events.Click(*Screen().botDataBlockRectT));
        // The state flips with the click itself, before the block has moved.
        EXPECT_EQ(Screen().isMiximized(), step.raised);
        // Halfway, at 0.15 s, the block must not have arrived yet. The second advance ends at 0.35
        // s, just past the 0.3 s move.
        Advance(step.after / 2);
        EXPECT_NE(BlockAt().y, step.y) << "moves over 0.3 s";
        Advance(step.after / 2 + 0.05);
        EXPECT_FLOAT_EQ(BlockAt().x, 0);
        EXPECT_FLOAT_EQ(BlockAt().y, step.y);
    }
}

TEST_F(GameScreen, FirstRevealRaisesTheBlockTwiceThenLowersItOnce) {
    ASSERT_NO_FATAL_FAILURE(StartSession());
    AddProgress("Ann", 40);
    Screen().StartCoroutine(Screen().ShowBotBlockRect(1));
    struct Sample {
        double at;
        float y;
    } samples[] = {{0.9, -147}, {1.4, 219}, {2.4, 219}, {5.0, 219}, {5.5, -147}};
    double now = 0;
    for (const auto& s : samples) {
        // The sample times count from the start of the reveal, so only the difference is stepped:
        // 0.9 s, then 0.5 s, 1.0 s, 2.6 s and 0.5 s.
        Advance(s.at - now);
        now = s.at;
        EXPECT_FLOAT_EQ(BlockAt().y, s.y) << s.at << " s";
    }
    // It runs once per scene.
    Screen().StartCoroutine(Screen().ShowBotBlockRect(1));
    Advance(6);
    EXPECT_FLOAT_EQ(BlockAt().y, -147);
    EXPECT_FALSE(Screen().isMiximized());
}

}  // namespace
