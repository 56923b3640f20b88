/*
 * Tracks whether this device's server and client run and raises the derived class's callbacks when
 * the client starts or stops and when the host's player is added.
 */
#include "platform/net/voice/NetworkManager.h"

#include "platform/engine/Log.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"

namespace net {
namespace {

constexpr int kHostConnection = 0;  // the host's own player joins its server on this connection

}  // namespace

engine::Ref<NetworkManager> NetworkManager::singleton;

void NetworkManager::DestroyVoiceServiceInstance() { singleton.reset(); }

void NetworkManager::Awake() { singleton = this; }

void NetworkManager::OnDestroy() {
    if (clientActive_) StopClient();
    serverActive_ = false;
    // A newer manager may already have become current, so only this one's own entry is cleared.
    if (singleton.get() == this) singleton.reset();
}

void NetworkManager::StartHost() {
    if (serverActive_) return;
    serverActive_ = true;
    engine::Log::Info("Network server started");
    // The client starts first, so OnStartClient has returned before OnServerAddPlayer runs.
    StartClient();
    OnServerAddPlayer(kHostConnection);
}

void NetworkManager::StartClient() {
    clientActive_ = true;
    OnStartClient();
}

void NetworkManager::StopClient() {
    if (!clientActive_) return;
    clientActive_ = false;
    OnStopClient();
}

void NetworkManager::StopHost() {
    StopClient();
    // The exchange clears the flag and logs only if it was set, so repeated calls are harmless.
    if (std::exchange(serverActive_, false)) engine::Log::Info("Network server stopped");
}

std::string NetworkManager::LocalAddress() { return Room::Client().LocalAddress(); }

}  // namespace net
