/*
 * Starts a game in the main scene and then cuts off the master's question order, so the test
 * supplies it with Order and plays remote calls with Receive. StartSession and ReloadSession both
 * end in EnterAndStart, which seats the other players between entering the room and pressing
 * Start. The accessors dereference the scene's singletons, so they may be called only while those
 * exist.
 */
#include "tests/support/SessionFixture.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/net/room/RoomViewTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "quiz/AnswerButton.h"
#include "quiz/GameMngr.h"
#include "quiz/GameUIMngr.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "room/LobbyManager.h"
#include "room/ServerManager.h"

namespace testsupport {

void SessionFixture::StartSession(const std::vector<std::string>& others) {
    LoadMainGame();
    EnterAndStart(others);
}

void SessionFixture::ReloadSession() {
    // This object belongs to the old scene, so its disappearance shows the unload;
    // GameMngr::Instance alone could still be the old scene's and end the wait too early.
    engine::GameObject::Create("SceneBeforeTheReload");
    Screen().GoBackToRegistration();
    ASSERT_TRUE(RunUntil([] { return !engine::GameObject::Find("SceneBeforeTheReload") && GameMngr::Instance; }, 5));
    EnterAndStart();
}

void SessionFixture::EnterAndStart(const std::vector<std::string>& others) {
    ASSERT_NO_FATAL_FAILURE(RegisterAndStart("Tester", [&] { SeatInRoom(others); }));
    // SeatInRoom drops the result of its wait, so this count is what catches a missing player: two
    // others need three, the local player included.
    ASSERT_EQ(client->Players().size(), others.size() + 1) << "the other players did not enter";
    ASSERT_TRUE(RunUntil([] { return GameUIMngr::Instance->gameRulesTutoriaGO->activeSelf(); }, 5)) << "no rules";
    // Without the client endpoint's view the master's order never leaves.
    Server().clientRoomView.reset();
    ASSERT_FALSE(Game().canStartGameFirstTime) << "the master's order came before it was held back";
}

void SessionFixture::SeatInRoom(const std::vector<std::string>& others) {
    for (const std::string& nickName : others) {
        auto other = std::make_unique<net::EmbeddedRoomClient>(core);
        other->Connect("quillora", "1");  // the game's application id and version
        // Polled by hand between connecting and joining, as the loop does not poll these clients.
        other->Poll();
        other->SetNickName(nickName);
        other->JoinRoom(LobbyManager::Instance->CreatedRoomName());
        others_.push_back(std::move(other));
    }
    RunUntil([&] { return client->Players().size() == others.size() + 1; }, 1);
}

void SessionFixture::Order(const std::vector<int>& questionPositions) {
    Game().SetFirstTenQuestionsToAsk(questionPositions);
}

QuizMngr& SessionFixture::Round() { return *QuizMngr::Instance; }
GameMngr& SessionFixture::Game() { return *GameMngr::Instance; }
GameUIMngr& SessionFixture::Screen() { return *GameUIMngr::Instance; }
ServerManager& SessionFixture::Server() { return *ServerManager::Instance; }

bool SessionFixture::Answerable() {
    // The first button stands for the whole list, which must not be empty, since front() on an
    // empty list is undefined.
    auto* first = Round().answerBtnList.front().get();
    auto* click = first ? first->GetComponent<ui::Button>() : nullptr;
    return Round().quizCanvas->activeInHierarchy() && click && click->enabled() && !Round().answerBtnPressed;
}

engine::GameObject* SessionFixture::ButtonWith(bool correct) {
    // at() throws on an index outside the list; a negative one such as -1 becomes a huge size_t
    // and is caught too.
    const Question& q = Round().allQuiz->questionList.at(static_cast<size_t>(Round().randPickedQuestionNum));
    for (auto& ref : Round().answerBtnList) {
        // Buttons are matched to answers by their text, so one with an empty text is passed over.
        const std::string text = AnswerButton::AnswerOf(*ref);
        for (const auto& a : q.answers)
            if (!text.empty() && a.answer == text && a.isCorrect == correct) return ref.get();
    }
    return nullptr;
}

void SessionFixture::PressAnswer(bool correct) {
    engine::GameObject* button = ButtonWith(correct);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(ui::EventSystem::Instance->Click(*button));
}

void SessionFixture::Receive(const std::string& method, net::RpcArgs args, int senderJoinNumber) {
    // Join numbers start at 1, which leaves 0 free to mean the local player.
    const int sender = senderJoinNumber ? senderJoinNumber : client->LocalPlayer().joinNumber;
    client->Views()->Dispatch({Game().photonView->viewId, method, std::move(args), sender});
}

void SessionFixture::AddProgress(const std::string& name, int totalScore) {
    auto user = std::make_shared<User>();
    user->username = name;
    user->userInternalName = name + "_nick";
    user->totalScore = totalScore;
    Server().AllUsersDataList.push_back(user);
}

}  // namespace testsupport
