/*
 * Turns the game's local messages into room calls and the master's room calls into local state.
 * Awake registers four handlers on this object's own view, and each acts only when
 * net::SentByMaster accepts the sender; outgoing calls leave through serverRoomView. LoadGameData
 * raises m_IsGameStarted and waitingForQuestionsList, and ReceiveListOfFirst lowers the second
 * one. LobbyManager reads both flags, to report a lost connection and to decide whether a new
 * master has to start the game again.
 */
#include "room/ClientManager.h"

#include "chat/ChatManager.h"
#include "platform/device/SleepSetting.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Json.h"
#include "platform/net/room/MasterCheck.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/rx/MessageBroker.h"
#include "quiz/GameMngr.h"
#include "quiz/Globals.h"
#include "quiz/QuizLoader.h"
#include "quiz/RXMsg.h"
#include "quiz/Timer.h"
#include "quiz/User.h"
#include "room/FirstQuestionsList.h"
#include "room/LobbyManager.h"
#include "room/PeerRecordLimits.h"
#include "room/ServerManager.h"

engine::Ref<ClientManager> ClientManager::Instance;

void ClientManager::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    auto* view = GetComponent<net::RoomView>();
    // Without a RoomView on this object no handler is registered, and no room call reaches this
    // component.
    if (!view) return;
    view->RegisterRpc("LoadGameData", net::RpcShape::None(), [this](const net::RpcCall& call) {
        if (net::SentByMaster(call, "LoadGameData")) StartCoroutine(EnableMainGameUI());
    });
    view->RegisterRpc("ReceiveListOfFirst", net::RpcShape::Texts(1), [this](const net::RpcCall& call) {
        if (net::SentByMaster(call, "ReceiveListOfFirst")) ReceiveListOfFirst(call.Text(0));
    });
    view->RegisterRpc("StartTimerAtNewJoinedUser", net::RpcShape::Integers(1), [this](const net::RpcCall& call) {
        if (net::SentByMaster(call, "StartTimerAtNewJoinedUser")) StartTimerOnClient(call.Integer(0));
    });
    view->RegisterRpc("ReceiveRoomName", net::RpcShape::Texts(2), [](const net::RpcCall& call) {
        if (!net::SentByMaster(call, "ReceiveRoomName")) return;
        // The second text names the player the answer is for, so a device with another nick name
        // ignores it.
        if (call.Text(1) != net::Room::Client().NickName()) return;
        if (ChatManager::Instance) ChatManager::Instance->UpdateChannelName(call.Text(0));
        if (LobbyManager::Instance) LobbyManager::Instance->UpdateChannelName(call.Text(0));
    });
}

// The event is static and can outlive this component, while the listener holds `this`; the token
// lets OnDisable remove exactly this listener.
void ClientManager::OnEnable() { timerFinishToken_ = Timer::timerFinished.Add([this] { TimerFinish(); }); }

void ClientManager::OnDisable() { Timer::timerFinished.Remove(timerFinishToken_); }

void ClientManager::StartTimerOnClient(int time) {
    if (auto* timer = GetComponent<Timer>()) timer->StartTimer(time);
}

void ClientManager::AskMasterClientTimerStatus() {
    if (serverRoomView) serverRoomView->RPC("SendClientRemainingTime", net::RpcTarget::MasterClient);
}

// Sends the local nick name along because the ReceiveRoomName handler compares its second text
// with that same name.
void ClientManager::AskMasterClientToGiveRoomName() {
    if (serverRoomView)
        serverRoomView->RPC("SendClientRoomName", net::RpcTarget::MasterClient, net::Room::Client().NickName());
}

// The countdown can end on any device, but only the master is prompted, and not once the game has
// started.
void ClientManager::TimerFinish() {
    if (net::Room::Client().IsMasterClient() && !m_IsGameStarted && askStartGameGO) askStartGameGO->SetActive(true);
}

// True starts another full wait here (90 seconds by default) and hands the same time to
// ServerManager; false starts the game. The prompt closes either way.
void ClientManager::WaitMoreOnContinue(bool val) {
    if (val) {
        StartTimerOnClient(playersWaitTimeInRoom);
        if (ServerManager::Instance) ServerManager::Instance->ForwardClientRemainingTime(static_cast<float>(playersWaitTimeInRoom));
    } else if (LobbyManager::Instance) {
        LobbyManager::Instance->StartGamePlay();
    }
    if (askStartGameGO) askStartGameGO->SetActive(false);
}

void ClientManager::Start() {
    rx::MessageBroker::Default()
        .Receive<RXMsg>([this](const RXMsg& msg) {
            // This test does not return: a CC_LOAD_MAIN_GAME message goes on to the next test,
            // which ends the handler for every id but SEND_USER_PROGRESS_DATA.
            if (msg.msgID() == MSG_ID::CC_LOAD_MAIN_GAME && serverRoomView)
                serverRoomView->RPC("ReceiveMainGameLoadFromClient", net::RpcTarget::MasterClient);
            if (msg.msgID() != MSG_ID::SEND_USER_PROGRESS_DATA || !serverRoomView) return;
            const auto user = msg.data().As<User>();
            if (!user) return;
            serverRoomView->RPC("ReceiveUserProgressDataFromClient", net::RpcTarget::All, io::ToJson(*user, true));
            net::Room::Client().Flush();
        })
        .AddTo(*this);
    device::SleepSetting::KeepScreenAwake(true);
}

// The flags are set before the first wait, so LobbyManager sees a started game at once. Should the
// master change before the order arrives, waitingForQuestionsList tells the new master to run the
// start itself.
engine::Routine ClientManager::EnableMainGameUI() {
    waitingForQuestionsList = true;
    // The game runs from here on, so the master is not asked again to start it.
    m_IsGameStarted = true;
    // A countdown left running would still raise timerFinished during the game.
    if (auto* timer = GetComponent<Timer>()) timer->StopTimer();
    if (mainGameManagersHolder) mainGameManagersHolder->SetActive(true);
    if (mainGameCanvas) mainGameCanvas->SetActive(true);
    if (Globals::Instance) Globals::Instance->isGameStarted = true;
    // The form goes only after the frame with the game canvas has ended, so no frame is drawn with
    // neither.
    co_await engine::WaitForEndOfFrame();
    if (registrationCanvasGO) registrationCanvasGO->SetActive(false);
}

void ClientManager::ReceiveListOfFirst(const std::string& jsonData) {
    waitingForQuestionsList = false;
    FirstQuestionsList order;
    if (const auto result = io::FromJson(jsonData, order, room::PeerRecordOptions()); !result) {
        engine::Log::Warning("Question order dropped: ", result.error);
        return;
    }
    // Positions index this device's own question list; one outside it cannot be shown.
    if (QuizLoader::Instance) {
        const auto count = static_cast<int>(QuizLoader::Instance->quiz.questionList.size());
        // With 40 questions, the order 3, 40, -1, 7 becomes 3, 7: the rest keep their sequence,
        // and each dropped position is logged.
        std::erase_if(order.questionIds, [&](int position) {
            if (position >= 0 && position < count) return false;
            engine::Log::Warning("Question position ", position, " of the order dropped: the list holds ", count);
            return true;
        });
    }
    if (GameMngr::Instance) GameMngr::Instance->SetFirstTenQuestionsToAsk(order.questionIds);
}
