// The room's two endpoints on one device, wired as the main scene wires them, with the other devices
// played by room clients that send calls and record those that reach their client endpoint's view:
// the master's question order, its answers to newcomers, the game start, and the client's side of
// the wait, the load command and the order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/RoomView.h"
#include "quiz/GameMngr.h"
#include "quiz/Globals.h"
#include "quiz/QuizLoader.h"
#include "quiz/Timer.h"
#include "room/ClientManager.h"
#include "platform/device/SleepSetting.h"
#include "room/FirstQuestionsList.h"
#include "room/LobbyManager.h"
#include "room/ServerManager.h"
#include "tests/support/RoomDevicesFixture.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/RoomEventRecorder.h"
#include "tests/support/TempFolders.h"

namespace {

// The main scene's view ids, equal on every device.
constexpr int kGameView = 1;
constexpr int kServerView = 2;
constexpr int kClientView = 3;

using Texts = std::vector<std::string>;

// Start of a recorded order: the call's name, the sender's number and a blank, followed by the
// JSON. The 1 is Ada's number, so orders from another sender do not match.
const std::string kOrderPrefix = "rpc ReceiveListOfFirst from 1 ";

// Makes one question per entry, in the given order, so an entry's index is the question's
// position: {"A", "A", "B"} puts category A at 0 and 1 and B at 2. The other fields keep their
// defaults.
Quiz QuizOfCategories(const std::vector<std::string>& categories) {
    Quiz quiz;
    for (const auto& category : categories) {
        Question question;
        question.categoryName = category;
        quiz.questionList.push_back(question);
    }
    return quiz;
}

// Ada's device runs the real managers and starts as master; Bea (other) and Cid (third) are bare
// room clients whose incoming calls are kept as text lines. A game start runs from the prompt in
// ClientManager to ServerManager on the master, which sends LoadGameData and later the drawn order
// as ReceiveListOfFirst. The tests enter this path at different points: Draw runs the master's
// StartGame, SendRpc plays another device, and Calls and Orders read what arrived.
class RoomEndpoints : public testsupport::RoomDevicesFixture {
protected:
    RoomEndpoints() {
        device::SleepSetting::Reset();
        Build();
        // The recorders are attached before the first frame, so calls sent while the components
        // start are seen too.
        testsupport::RecordRoomEvents(other, otherSeen, kClientView);
        testsupport::RecordRoomEvents(third, thirdSeen, kClientView);
        Frame();  // the components start
    }
    // Ada's managers, wired as the main scene wires them; they wake once built, as a scene's do.
    void Build() {
        const engine::MainLoop::AwakeDeferral wakeAfterBuild;
        auto* managers = engine::GameObject::Create("Managers");
        globals = managers->AddComponent<Globals>();
        loader = managers->AddComponent<QuizLoader>();
        // This device's own list has the positions 0 to 2; an order that arrives here is checked
        // against that range.
        loader->quiz = QuizOfCategories({"A", "A", "B"});
        lobby = managers->AddComponent<LobbyManager>();
        lobby->UpdateChannelName("Room_1");

        auto* gameObject = engine::GameObject::Create("GameMngr", managers);
        AddView(*gameObject, kGameView);
        game = gameObject->AddComponent<GameMngr>();
        auto* serverObject = engine::GameObject::Create("ServerManager", managers);
        auto* serverView = AddView(*serverObject, kServerView);
        server = serverObject->AddComponent<ServerManager>();
        auto* clientObject = engine::GameObject::Create("ClientManager", managers);
        auto* clientView = AddView(*clientObject, kClientView);
        client = clientObject->AddComponent<ClientManager>();
        timer = clientObject->AddComponent<Timer>();
        // The views are crossed: each endpoint holds the view of the other one, since a call from
        // the server side is answered by a client endpoint and the reverse.
        server->clientRoomView = clientView;
        client->serverRoomView = serverView;

        client->registrationCanvasGO = engine::GameObject::Create("Registration");
        // The game's objects and the prompt start hidden, so a test that finds one active knows it
        // was shown during the test.
        client->mainGameManagersHolder = Hidden("MainGameManagers");
        client->mainGameCanvas = Hidden("MainGameCanvas");
        client->askStartGameGO = Hidden("AskStartGame");
    }

    static net::RoomView* AddView(engine::GameObject& object, int id) {
        auto* view = object.AddComponent<net::RoomView>();
        view->viewId = id;
        return view;
    }
    static engine::GameObject* Hidden(const char* name) {
        auto* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return object;
    }
    bool PromptShown() const { return client->askStartGameGO->activeSelf(); }

    // The remote calls among what a device recorded.
    static std::vector<std::string> Calls(const std::vector<std::string>& seen) {
        std::vector<std::string> calls;
        std::copy_if(seen.begin(), seen.end(), std::back_inserter(calls),
                     [](const std::string& line) { return line.starts_with("rpc "); });
        return calls;
    }
    // The question orders that reached Bea's device, in arrival order.
    std::vector<std::vector<int>> Orders() const {
        std::vector<std::vector<int>> orders;
        for (const auto& line : otherSeen) {
            if (!line.starts_with(kOrderPrefix)) continue;
            FirstQuestionsList order;
            // EXPECT is used because ASSERT cannot be used in a function that returns a value. An
            // unreadable order is reported and still adds an empty list, so the number of lists
            // stays equal to the number of orders received.
            EXPECT_TRUE(io::FromJson(line.substr(kOrderPrefix.size()), order)) << line;
            orders.push_back(order.questionIds);
        }
        return orders;
    }
    // Lets the master read its question file and categories, then gives it questions of these
    // categories and these category names to draw from.
    void MasterDrawsFrom(const std::vector<std::string>& questionCategories, std::vector<std::string> names) {
        // Waits past the read of the categories, 8 s after the start; an earlier call would have
        // its questions and names replaced by that read.
        Advance(8.1);
        server->allQuiz = QuizOfCategories(questionCategories);
        server->m_CategoriesNames = std::move(names);
    }
    // Runs one draw on the master; the order that reached Bea, or nothing within 20 s.
    std::optional<std::vector<int>> Draw() {
        // A new order is recognised by the growing count and not by its content, since two draws
        // may give the same positions.
        const size_t before = Orders().size();
        server->StartCoroutine(server->StartGame());
        // Steps single frames and stops at the first new order, so a test goes on right after it
        // arrives. The limit turns a draw that does not end into a failed test and not a hang.
        for (double t = 0; t < 20 && Orders().size() == before; t += 1.0 / 60) Frame();
        const auto orders = Orders();
        if (orders.size() == before) return std::nullopt;
        return orders.back();
    }

    Globals* globals = nullptr;
    QuizLoader* loader = nullptr;
    LobbyManager* lobby = nullptr;
    GameMngr* game = nullptr;
    ServerManager* server = nullptr;
    ClientManager* client = nullptr;
    Timer* timer = nullptr;
    std::vector<std::string> otherSeen, thirdSeen;
};

TEST_F(RoomEndpoints, TheClientKeepsTheScreenAwake) {
    EXPECT_TRUE(device::SleepSetting::screenKeptAwake());
    device::SleepSetting::Reset();
}

// ---- Question order ----

TEST_F(RoomEndpoints, EachDrawAppendsOnePositionPerQuestionToTheOrderBefore) {
    // Holds the complete order after the latest draw. It grows to 3, then 15, then 16 positions.
    std::vector<int> sent;
    for (size_t n : {3u, 12u, 1u}) {
        MasterDrawsFrom(std::vector<std::string>(n, "A"), {"A"});
        const auto order = Draw();
        ASSERT_TRUE(order) << n << " questions";
        ASSERT_EQ(order->size(), sent.size() + n) << n << " questions";
        EXPECT_TRUE(std::equal(sent.begin(), sent.end(), order->begin())) << "the order before is kept";
        // Only the new tail is checked against n. Earlier positions were drawn from other lists
        // and may lie above it: the last list has one question, while the 12 before it used
        // positions up to 11.
        for (size_t i = sent.size(); i < order->size(); ++i) {
            EXPECT_GE((*order)[i], 0);
            EXPECT_LT((*order)[i], static_cast<int>(n));
        }
        sent = *order;
    }
}

// Two draws over three questions make six positions, so some have to repeat. With only A drawn,
// question 2 may appear once at most, which leaves at least five positions for questions 0 and 1.
TEST_F(RoomEndpoints, DrawnCategoryRepeatsOnlyItsOwnQuestions) {
    MasterDrawsFrom({"A", "A", "B"}, {"A"});
    ASSERT_TRUE(Draw());
    const auto order = Draw();
    ASSERT_TRUE(order);
    ASSERT_EQ(order->size(), 6u);
    EXPECT_LE(std::count(order->begin(), order->end(), 2), 1) << "question B came back";
    EXPECT_GE(std::count_if(order->begin(), order->end(), [](int q) { return q == 0 || q == 1; }), 5)
        << "the A questions did not repeat";
    EXPECT_TRUE(std::all_of(order->begin(), order->end(), [](int q) { return q >= 0 && q <= 2; }));
}

// An order still goes out when there is no category to draw, and it is empty. That differs from no
// order at all, which Draw reports as nullopt after its 20 s.
TEST_F(RoomEndpoints, NoCategoryNamesGiveAnEmptyOrder) {
    MasterDrawsFrom({"A", "B"}, {});
    const auto order = Draw();
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->empty());
    EXPECT_EQ(log.Count("Error: No category found"), 2);
}

TEST_F(RoomEndpoints, DrawEndsWhenNoQuestionMayPass) {
    // The drawn category has no question, so a second draw finds every question taken.
    MasterDrawsFrom({"B", "B"}, {"A"});
    const auto first = Draw();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 2u);
    // This form of is_permutation takes the length of the second range from the first, so the size
    // check above has to stand before it.
    EXPECT_TRUE(std::is_permutation(first->begin(), first->end(), std::vector{0, 1}.begin())) << "a free question was refused";
    const auto second = Draw();
    ASSERT_TRUE(second) << "the second draw never ended";
    ASSERT_EQ(second->size(), 4u);
    EXPECT_TRUE(std::all_of(second->begin(), second->end(), [](int q) { return q == 0 || q == 1; }));
}

// Ada can become master only after she has handed the room over, so each round gives it to Bea
// first and then lets her leave. The orders are counted on Cid's device, because Bea is out of the
// room when a new one is sent.
TEST_F(RoomEndpoints, ANewMasterDrawsTheOrderOnlyWhileTheGameWaitsForOne) {
    MasterDrawsFrom({"A", "A"}, {"A"});
    const auto ordersSeenByCid = [this] {
        return std::count_if(thirdSeen.begin(), thirdSeen.end(),
                             [](const std::string& line) { return line.starts_with(kOrderPrefix); });
    };
    for (const bool waiting : {true, false}) {
        // Bea left at the end of the first round and has to be back in the room before she can be
        // master again.
        if (!other.InRoom()) {
            other.JoinRoom("Room_1");
            Advance(0.1);
        }
        MakeOtherMaster();
        // Set while Bea is master, so the flag already has its value when the switch reaches this
        // device.
        client->waitingForQuestionsList = waiting;
        const auto before = ordersSeenByCid();
        // Bea, the master, leaves: Ada has the lowest join number and becomes master.
        other.LeaveRoom(false);
        Advance(1);
        ASSERT_TRUE(me.IsMasterClient());
        EXPECT_TRUE(log.Contains("Master switched to Ada_1"));
        EXPECT_EQ(ordersSeenByCid(), before + (waiting ? 1 : 0)) << (waiting ? "waiting" : "not waiting");
        // Holds in both rounds for different reasons: in the first the order's arrival ended the
        // wait, in the second no wait was set.
        EXPECT_FALSE(client->waitingForQuestionsList) << "the order drawn here reached this device";
    }
}

// The master's categories come from the selected campaign's list in the held campaigns document, rebuilt by the
// question writer: with Arabic selected, a category without an Arabic name still names the draw; a campaign pick
// reads both lists again.
class MasterCategories : public RoomEndpoints {
protected:
    MasterCategories() {
        // The base class has already built and started the managers, but the categories are read
        // later, at 8 s, so the campaign and language chosen here still decide them. The temporary
        // folder is a member and is in place before this body reloads the settings.
        io::Prefs::Reload();
        io::Prefs::SetString("SelectedCampaignPrefs", "Dunes");
        io::Prefs::SetString("SelectedLanguagePrefs", "ar");
        auto* content = engine::GameObject::Create("Content");
        manager = content->AddComponent<UpdateAPIManager>();
        parser = content->AddComponent<UpdateDataParser>();
        Frame();
        // Handed over after a frame, so the manager and the parser have both started when the
        // document comes in.
        parser->SetCampaignsUpdateData(Document());
    }
    // The question's id doubles as its category's id. Questions 2 and 3 therefore share the name
    // Sky under two ids, and the expected list still has Sky once.
    static QuestionsUpdateData QuestionOf(int id, const std::string& category, std::vector<NameTranslation> names,
                                          const std::vector<std::string>& languages) {
        QuestionsUpdateData q;
        q.id = id;
        q.category = {id, category, std::move(names)};
        for (const auto& language : languages) q.translations.push_back({language, "Q" + std::to_string(id), "", ""});
        return q;
    }
    static CampaignTranslations Language(const char* code) {
        CampaignTranslations translation;
        translation.language = code;
        return translation;
    }
    // Dunes has Arabic questions throughout, but its Sky category has only an English name. Other
    // exists in English alone and has a single question, id 4, so a switch to it shows in both the
    // category list and the question list.
    static std::shared_ptr<CampaignsUpdateData> Document() {
        auto document = std::make_shared<CampaignsUpdateData>();
        CampaignData dunes;
        dunes.name = "Dunes";
        dunes.translations = {Language("en"), Language("ar")};
        dunes.questions = {QuestionOf(1, "Sea", {{"en", "Sea"}, {"ar", "بحر"}}, {"en", "ar"}),
                           QuestionOf(2, "Sky", {{"en", "Sky"}}, {"en", "ar"}),
                           QuestionOf(3, "Sky", {{"en", "Sky"}}, {"en", "ar"})};
        CampaignData other;
        other.name = "Other";
        other.translations = {Language("en")};
        other.questions = {QuestionOf(4, "Rock", {{"en", "Rock"}}, {"en"})};
        document->campaigns = {dunes, other};
        return document;
    }

    io::TempDataFolder data;
    UpdateAPIManager* manager = nullptr;
    UpdateDataParser* parser = nullptr;
};

TEST_F(MasterCategories, ComeFromTheSelectedCampaignsListAndFollowAPick) {
    Advance(8.1);
    // The 8.1 s bring the master to its read, which need not be done within that frame, so the
    // loop is stepped until the names are there.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !server->m_CategoriesNames.empty(); }));
    EXPECT_EQ(server->m_CategoriesNames, (Texts{"Sea", "Sky"}));
    EXPECT_TRUE(io::Files::Exists(manager->quizJsonFilePath + "/Dunes/ar/Question.json")) << "the question files rebuilt";
    const auto order = Draw();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->size(), server->allQuiz.questionList.size());
    EXPECT_FALSE(log.Contains("Error: No category found"));

    io::Prefs::SetString("SelectedCampaignPrefs", "Other");
    // The language is stored along with the campaign before the event is raised, since the event
    // carries the campaign's name alone. Other has no Arabic text, so leaving ar in place would
    // ask for a list it does not have.
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    UpdateAPIManager::onCampaignChanged.Raise("Other");
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return server->m_CategoriesNames == Texts{"Rock"}; }));
    ASSERT_EQ(server->allQuiz.questionList.size(), 1u) << "the new campaign's question file";
    EXPECT_EQ(server->allQuiz.questionList[0].id, 4);
}

// ---- The master's answers to newcomers ----

TEST_F(RoomEndpoints, MasterForwardsItsRemainingWholeSecondsToEveryOtherDevice) {
    // The fraction is cut off and not rounded: 37.8 goes out as 37.
    timer->remaingTime = 37.8f;
    third.SendRpc(kServerView, "SendClientRemainingTime", net::RpcTarget::MasterClient, {});
    Advance(0.1);
    const std::vector<std::string> expected{"rpc StartTimerAtNewJoinedUser from 1 37"};
    EXPECT_EQ(Calls(otherSeen), expected);
    EXPECT_EQ(Calls(thirdSeen), expected);
}

// The request carries the asker's nick name and the answer repeats it after the room name. The
// answer goes to all the other devices, so that name is how a device tells whether it is meant.
TEST_F(RoomEndpoints, OnlyTheMasterAnswersWithTheRoomName) {
    third.SendRpc(kServerView, "SendClientRoomName", net::RpcTarget::MasterClient, Texts{"Cid_3"});
    Advance(0.1);
    const std::vector<std::string> expected{"rpc ReceiveRoomName from 1 Room_1 Cid_3"};
    EXPECT_EQ(Calls(otherSeen), expected);
    EXPECT_EQ(Calls(thirdSeen), expected);

    // Sent to everyone, it reaches Ada after she handed the room over.
    MakeOtherMaster();
    third.SendRpc(kServerView, "SendClientRoomName", net::RpcTarget::Others, Texts{"Cid_3"});
    Advance(0.1);
    // The expected lists have not grown: Ada received the second request but, no longer master,
    // sent nothing. The request itself leaves no line, because it goes to the server view and the
    // recorders keep the calls on the client view.
    EXPECT_EQ(Calls(otherSeen), expected);
    EXPECT_EQ(Calls(thirdSeen), expected);
}

// ---- The game start ----

TEST_F(RoomEndpoints, GameStartFromAnotherPlayerIsIgnored) {
    other.SendRpc(kServerView, "ReceiveMainGameLoadFromClient", net::RpcTarget::MasterClient, {});
    // Runs past the 8 s mark, so a start that was merely waiting for the categories would have
    // shown itself by now.
    Advance(10);
    EXPECT_TRUE(log.Contains("Game start ignored"));
    EXPECT_TRUE(Calls(otherSeen).empty());
    EXPECT_FALSE(client->waitingForQuestionsList);
}

// The load command goes out at once, while the order has to wait for the categories. The devices
// are therefore in the game, with waitingForQuestionsList set, before they know what to ask.
TEST_F(RoomEndpoints, MastersStartLoadsEveryDeviceThenSendsTheOrderOnceTheCategoriesAreRead) {
    client->askStartGameGO->SetActive(true);
    client->WaitMoreOnContinue(false);  // the prompt's start button
    EXPECT_FALSE(PromptShown());
    Advance(0.2);
    EXPECT_EQ(Calls(otherSeen), std::vector<std::string>{"rpc LoadGameData from 1"});
    EXPECT_TRUE(client->waitingForQuestionsList);

    Advance(7.5);  // the categories are read 8 s after the start of the scene
    // About 7.7 s have passed here, just short of the read, so the load command is still the
    // single call.
    EXPECT_EQ(Calls(otherSeen).size(), 1u);
    Advance(12);
    const auto calls = Calls(otherSeen);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].starts_with(kOrderPrefix)) << calls[1];
    ASSERT_EQ(Orders().size(), 1u);
    EXPECT_FALSE(server->allQuiz.questionList.empty());
    EXPECT_EQ(Orders()[0].size(), server->allQuiz.questionList.size());
    EXPECT_FALSE(log.Contains("Error: No category found"));
    EXPECT_FALSE(client->waitingForQuestionsList);
}

// ---- The client endpoint ----

TEST_F(RoomEndpoints, RoomNameIsTakenOnlyForThisDevicesNickName) {
    // Bea has to be master first, or the call would be refused for its sender and the nick name
    // would not be tested at all.
    MakeOtherMaster();
    other.SendRpc(kClientView, "ReceiveRoomName", net::RpcTarget::Others, Texts{"Room_9", "Cid_3"});
    Advance(0.1);
    EXPECT_EQ(lobby->CreatedRoomName(), "Room_1");
    other.SendRpc(kClientView, "ReceiveRoomName", net::RpcTarget::Others, Texts{"Room_9", "Ada_1"});
    Advance(0.1);
    EXPECT_EQ(lobby->CreatedRoomName(), "Room_9");
}

// Ada stays master here, so each call comes from an ordinary player. The arguments are well
// formed, and the room name is even addressed to Ada_1, so the sender is the one reason left to
// refuse.
TEST_F(RoomEndpoints, MasterOnlyCallsFromAnotherPlayerAreIgnored) {
    struct Case {
        int view;
        const char* method;
        net::RpcArgs args;
    };
    const Case cases[] = {
        {kClientView, "StartTimerAtNewJoinedUser", std::vector<int>{30}},
        {kClientView, "ReceiveRoomName", Texts{"Room_9", "Ada_1"}},
        {kClientView, "LoadGameData", {}},
        {kClientView, "ReceiveListOfFirst", Texts{R"({"questionIds":[0]})"}},
        {kGameView, "GameOverScoreUpdate", {}},
    };
    for (const auto& c : cases) {
        other.SendRpc(c.view, c.method, net::RpcTarget::Others, c.args);
        Advance(0.1);
        EXPECT_TRUE(log.Contains(std::string(c.method) + " ignored: not sent by the room's master")) << c.method;
    }
    Advance(1);
    // The timer still holds the 1 it has when no countdown was started; the refused call carried
    // 30.
    EXPECT_EQ(timer->remaingTime, 1) << "a countdown started";
    EXPECT_EQ(lobby->CreatedRoomName(), "Room_1");
    EXPECT_FALSE(client->waitingForQuestionsList);
    EXPECT_FALSE(client->m_IsGameStarted);
    EXPECT_FALSE(game->canStartGameFirstTime);
}

TEST_F(RoomEndpoints, LoadGameShowsTheGameAndStopsTheWait) {
    MakeOtherMaster();
    other.SendRpc(kClientView, "StartTimerAtNewJoinedUser", net::RpcTarget::Others, std::vector<int>{90});
    Advance(1);
    // The wait has to be running before the load command, or the check that it stopped would prove
    // nothing. The tolerance covers the frames that deliver the call.
    ASSERT_NEAR(timer->remaingTime, 89, 0.1);

    other.SendRpc(kClientView, "LoadGameData", net::RpcTarget::Others, {});
    Advance(0.1);
    EXPECT_TRUE(client->waitingForQuestionsList);
    EXPECT_TRUE(client->m_IsGameStarted);
    EXPECT_TRUE(globals->isGameStarted);
    EXPECT_TRUE(client->mainGameManagersHolder->activeSelf());
    EXPECT_TRUE(client->mainGameCanvas->activeSelf());
    EXPECT_FALSE(client->registrationCanvasGO->activeSelf());
    const float left = timer->remaingTime;
    Advance(5);
    // An exact comparison is right for these floats, because a stopped countdown no longer writes
    // the value.
    EXPECT_EQ(timer->remaingTime, left) << "the wait went on counting";
}

// Valid positions are 0 to 2, so [0,3,-1,2] becomes [0,2], and repeats such as the two zeros in
// the first row are kept. If no position is left, an empty order is still handed over. Text that
// does not parse, or a position given as a string, drops the whole order, and
// canStartGameFirstTime stays false.
TEST_F(RoomEndpoints, OrderKeepsOnlyPositionsOfTheLocalList) {
    struct Case {
        const char* json;
        std::optional<std::vector<int>> handedOver;  // none: no order reaches the session
        const char* logged;
    };
    const Case cases[] = {
        {R"({"questionIds":[2,0,1,0]})", std::vector{2, 0, 1, 0}, nullptr},
        {R"({"questionIds":[0,3,-1,2]})", std::vector{0, 2}, "Question position 3 of the order dropped"},
        {R"({"questionIds":[-1]})", std::vector<int>{}, "Question position -1 of the order dropped"},
        {"{not json", std::nullopt, "Question order dropped"},
        {R"({"questionIds":["0"]})", std::nullopt, "Question order dropped"},
    };
    MakeOtherMaster();
    for (const auto& c : cases) {
        // Log, flags and the last order are reset for each row, so no row can pass on what an
        // earlier one left behind.
        log.Clear();
        client->waitingForQuestionsList = true;
        game->canStartGameFirstTime = false;
        game->allQuestionsToAskFromServer.clear();
        other.SendRpc(kClientView, "ReceiveListOfFirst", net::RpcTarget::Others, Texts{c.json});
        Advance(0.1);
        // The wait ends in every row, also when the order was unreadable.
        EXPECT_FALSE(client->waitingForQuestionsList) << c.json;
        EXPECT_EQ(game->canStartGameFirstTime, c.handedOver.has_value()) << c.json;
        if (c.handedOver) {
            EXPECT_EQ(game->allQuestionsToAskFromServer, *c.handedOver) << c.json;
        }
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.json;
        }
    }
}

// The call goes to the other devices only, so the master has to start her own 90 s as well. The
// last lines check that: at about 89.8 s the prompt is still hidden, at 90.2 s it is back.
TEST_F(RoomEndpoints, WaitingLongerStartsNinetySecondsHereAndOnEveryOtherDevice) {
    client->askStartGameGO->SetActive(true);
    client->WaitMoreOnContinue(true);
    EXPECT_FALSE(PromptShown());
    Advance(0.1);
    const std::vector<std::string> expected{"rpc StartTimerAtNewJoinedUser from 1 90"};
    EXPECT_EQ(Calls(otherSeen), expected);
    EXPECT_EQ(Calls(thirdSeen), expected);
    Advance(89.7);
    EXPECT_FALSE(PromptShown());
    Advance(0.4);
    EXPECT_TRUE(PromptShown()) << "the 90 s wait did not end on the master";
}

struct PromptCase {
    // Becomes the last part of the test's name, so it has to be unique and free of blanks and
    // punctuation.
    const char* name;
    bool master, gameStarted, prompt;
};

// Each case gets a fresh room and new managers, so a handover in one case does not reach the next.
class CountdownEnd : public RoomEndpoints, public ::testing::WithParamInterface<PromptCase> {};

// Checks both sides of a 3 s countdown, at 2.9 s and 3.1 s. The roles and the start flag are set
// before it begins, so they are in place when it runs out.
TEST_P(CountdownEnd, PromptsOnlyTheMasterBeforeTheStart) {
    const PromptCase c = GetParam();
    if (!c.master) MakeOtherMaster();
    client->m_IsGameStarted = c.gameStarted;
    client->StartTimerOnClient(3);
    Advance(2.9);
    EXPECT_FALSE(PromptShown());
    Advance(0.2);
    EXPECT_EQ(PromptShown(), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(RoomEndpoints, CountdownEnd,
                         ::testing::Values(PromptCase{"NotMaster", false, false, false},
                                           PromptCase{"MasterBeforeTheStart", true, false, true},
                                           PromptCase{"MasterAfterTheStart", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
