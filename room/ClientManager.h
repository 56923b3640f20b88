#pragma once
// Every device's endpoint in the room: passes a game start to the master, shows the game when the
// master loads it, takes the master's question order, and sends the local player's progress record
// to every device.
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/net/room/RoomView.h"

class ClientManager : public engine::Component {
public:
    static engine::Ref<ClientManager> Instance;  // a second copy removes only itself

    // Scene data.
    engine::Ref<net::RoomView> serverRoomView;  // the master endpoint's view
    engine::Ref<engine::GameObject> registrationCanvasGO, mainGameManagersHolder, mainGameCanvas;
    engine::Ref<engine::GameObject> askStartGameGO;  // the master's prompt: start now or wait longer

    std::vector<std::string> InGamePlayersList;  // full nick names, in the room's order
    int playersWaitTimeInRoom = 90;

    bool waitingForQuestionsList = false;
    bool m_IsGameStarted = false;

    ClientManager() = default;
    ClientManager(const ClientManager&) = delete;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartTimerOnClient(int time);
    void AskMasterClientTimerStatus();
    void AskMasterClientToGiveRoomName();
    void WaitMoreOnContinue(bool val);

private:
    engine::Routine EnableMainGameUI();
    void ReceiveListOfFirst(const std::string& jsonData);
    void TimerFinish();

    engine::EventToken timerFinishToken_ = 0;
};
