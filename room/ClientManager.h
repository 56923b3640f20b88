#pragma once
// Every device's endpoint in the room: passes a game start to the master, shows the game when the
// master loads it, takes the master's question order, and sends the local player's progress record
// to every device.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/net/RoomView.h"

class ClientManager : public engine::Component {
public:
    static engine::Ref<ClientManager> Instance;  // a second copy removes only itself

    // Scene data.
    engine::Ref<net::RoomView> serverPhotonView;  // the master endpoint's view
    engine::Ref<engine::GameObject> registrationCanvasGO, mainGameManagersHolder, mainGameCanvas;

    bool waitingForQuestionsList = false;
    bool m_IsGameStarted = false;

    ClientManager() = default;
    ClientManager(const ClientManager&) = delete;

    void Awake() override;
    void Start() override;

private:
    engine::Routine EnableMainGameUI();
    void ReceiveListOfFirst(const std::string& jsonData);
};
