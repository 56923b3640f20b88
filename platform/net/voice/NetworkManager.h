#pragma once
// The manager of a client/server match between devices of a room: one device hosts (its server runs and its
// own player is added), the others start a client towards the host's address. A game derives from it and is
// told when its client starts and stops and when the server adds a player. The current manager is the one
// made last in the loaded scenes; DestroyVoiceServiceInstance forgets it before a scene reload, so the
// reloaded scene's manager takes over. The match itself carries nothing here: starting and stopping only moves
// these states and raises the callbacks.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace net {

class NetworkManager : public engine::Component {
public:
    static engine::Ref<NetworkManager> singleton;  // the current manager
    static void DestroyVoiceServiceInstance();     // the current manager is forgotten; nothing else changes

    std::string networkAddress = "localhost";  // the host a started client connects to

    void Awake() override;
    void OnDestroy() override;

    void StartHost();  // the server runs and adds this device's player; the client starts towards it
    void StartClient();
    void StopClient();
    void StopHost();
    bool IsServerActive() const { return serverActive_; }
    bool IsClientActive() const { return clientActive_; }
    // The address a client started here connects to: networkAddress.
    const std::string& ClientServerAddress() const { return networkAddress; }
    // This device's own address: the local end of its link to the room service ("" when it has none).
    static std::string LocalAddress();

protected:
    virtual void OnStartClient() {}
    virtual void OnStopClient() {}
    virtual void OnServerAddPlayer(int connectionId) { (void)connectionId; }

private:
    bool serverActive_ = false;
    bool clientActive_ = false;
};

}  // namespace net
