#pragma once
// The match manager with the voice chat's duties: it posts match notices ("<Open>" + name + ":" + address)
// into the room's text channel with the hosting address, names a positional voice channel after that address
// when the network client starts, rejoins the room channel text-only once this user has arrived in that
// positional channel, and leaves the voice channels when the network client stops. Adding a player is the base
// manager's.
#include <string>

#include "chat/VoiceServiceManager.h"
#include "platform/engine/Routine.h"
#include "platform/net/voice/NetworkManager.h"

class VoiceServiceNetworkManager : public net::NetworkManager {
public:
    static constexpr double kRejoinWaitSeconds = 10;  // the room channel's end is awaited at most this long
    std::string LobbyChannelName = "lobbyChannel";    // kept for the match screen; no channel uses it

    void Awake() override;

    const std::string& PositionalChannelName() const { return positionalChannelName_; }
    // This device's address for a match: the host's address on a joined client (unless "localhost"), else the
    // device's own.
    std::string HostingIp() const;
    static std::string clientLocalIpAddress();

    void SendLobbyUpdate(VoiceServiceManager::MatchStatus status);
    void LeaveAllChannels(bool includeLobby);

protected:
    void OnStartClient() override;
    void OnStopClient() override;

private:
    void OnParticipantAdded(const net::voice::ChannelId& channel, const net::voice::Participant& participant);
    engine::Routine RejoinLobby();
    bool RejoinRoomStillConnected() const;
    void StopListening();

    engine::Ref<VoiceServiceManager> m_voiceServiceManager;
    std::string positionalChannelName_;
    engine::ListenerList<void()>::Id participantListener_ = 0;
    engine::RoutineHandle rejoin_;
    std::string rejoinRoom_;  // the room channel a rejoin waits for
};
