/*
 * Ties the match's network life to the voice channels. While the network client runs, a
 * participant listener waits for this user to arrive in the positional channel named after the
 * hosting address, and that arrival starts a coroutine which rejoins the room channel for text
 * once its old session has ended. Stopping the client removes the listener first and then leaves
 * the channels. The room's name is asked from LobbyManager at each use, so it follows the current
 * room.
 */
#include "chat/VoiceServiceNetworkManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "room/LobbyManager.h"

namespace {

using net::voice::ConnectionState;

std::string RoomChannelName() {
    return LobbyManager::Instance ? LobbyManager::Instance->CreatedRoomNameForVoiceService() : std::string();
}

}  // namespace

void VoiceServiceNetworkManager::Awake() {
    NetworkManager::Awake();
    m_voiceServiceManager = &VoiceServiceManager::Instance();
    // The participant listener captures this object, so it has to leave the voice manager's list
    // before this object goes away.
    AddCleanup([this] { StopListening(); });
}

// A running server and a client joined through "localhost" both fall through to the device's own
// address. The result may be empty, which SendLobbyUpdate checks before it sends.
std::string VoiceServiceNetworkManager::HostingIp() const {
    if (!IsServerActive() && !ClientServerAddress().empty() && ClientServerAddress() != "localhost")
        return ClientServerAddress();
    return clientLocalIpAddress();
}

std::string VoiceServiceNetworkManager::clientLocalIpAddress() {
    std::string address = LocalAddress();
    if (address.empty()) engine::Log::Error("Unable to find clientLocalIpAddress");
    return address;
}

void VoiceServiceNetworkManager::SendLobbyUpdate(VoiceServiceManager::MatchStatus status) {
    if (!m_voiceServiceManager) return;
    const auto session = m_voiceServiceManager->ActiveChannelNamed(RoomChannelName());
    if (!session) return;
    const std::string address = HostingIp();
    if (address.empty()) {
        engine::Log::Error("No hosting address: the match notice is not sent");
        return;
    }
    m_voiceServiceManager->SendMatchStatusMessage(status, address, session->Channel());
}

void VoiceServiceNetworkManager::LeaveAllChannels(bool includeLobby) {
    if (!m_voiceServiceManager) return;
    const std::string room = RoomChannelName();
    // Disconnecting may delete a session: walk a copy.
    const VoiceServiceManager::ChannelSessions sessions = m_voiceServiceManager->ActiveChannels();
    // Connected audio ends a session whatever includeLobby says, even the room's own. With
    // includeLobby false, a room session that has only text connected stays, while a text session
    // of another name is left. Sessions with neither connected are not touched.
    for (const auto& [channel, session] : sessions) {
        if (session->AudioState() == ConnectionState::Connected)
            session->Disconnect();
        else if (session->TextState() == ConnectionState::Connected && (includeLobby || channel.name != room))
            session->Disconnect();
    }
}

void VoiceServiceNetworkManager::OnStartClient() {
    engine::Log::Info("Starting client");
    // Set before the listener is added, because OnParticipantAdded compares channel names with it.
    positionalChannelName_ = "Positional" + HostingIp();
    if (m_voiceServiceManager && participantListener_ == 0)
        participantListener_ = m_voiceServiceManager->OnParticipantAddedEvent.Add(
            [this](const std::string&, const net::voice::ChannelId& channel, const net::voice::Participant& participant) {
                OnParticipantAdded(channel, participant);
            });
    NetworkManager::OnStartClient();
}

void VoiceServiceNetworkManager::OnStopClient() {
    engine::Log::Info("Stopping client");
    // Removed before the channels are left, so that no arrival reported during the leaving starts
    // a rejoin.
    StopListening();
    LeaveAllChannels(false);
    NetworkManager::OnStopClient();
}

void VoiceServiceNetworkManager::StopListening() {
    if (participantListener_ != 0 && m_voiceServiceManager)
        m_voiceServiceManager->OnParticipantAddedEvent.Remove(participantListener_);
    participantListener_ = 0;
}

void VoiceServiceNetworkManager::OnParticipantAdded(const net::voice::ChannelId& channel,
                                                    const net::voice::Participant& participant) {
    if (!m_voiceServiceManager || channel.name != positionalChannelName_) return;
    if (participant.accountName != m_voiceServiceManager->CurrentAccount().AccountName()) return;
    // One rejoin at a time: the waiting coroutine reads the shared rejoinRoom_, so a newer arrival
    // replaces the older wait.
    StopCoroutine(rejoin_);
    rejoin_ = StartCoroutine(RejoinLobby());
}

bool VoiceServiceNetworkManager::RejoinRoomStillConnected() const {
    const auto session = m_voiceServiceManager ? m_voiceServiceManager->ActiveChannelNamed(rejoinRoom_) : nullptr;
    return session &&
           (session->AudioState() == ConnectionState::Connected || session->TextState() == ConnectionState::Connected);
}

engine::Routine VoiceServiceNetworkManager::RejoinLobby() {
    engine::Log::Info("COMING HERE ---------");
    // The room channel is looked up by name each frame: deleted, it is simply absent.
    rejoinRoom_ = RoomChannelName();
    // With the 10 second limit, a rejoin begun at time 50 gives up at 60.
    const double giveUpAt = engine::Time::time() + kRejoinWaitSeconds;
    co_await engine::WaitUntil(
        [this, giveUpAt] { return !RejoinRoomStillConnected() || engine::Time::time() >= giveUpAt; });
    // The wait ends for either of two reasons, so the connection is tested again to tell them
    // apart.
    if (RejoinRoomStillConnected()) {
        engine::Log::Warning("The room channel did not end within ", kRejoinWaitSeconds, " s; no text-only rejoin");
        co_return;
    }
    if (m_voiceServiceManager)
        m_voiceServiceManager->JoinChannel(rejoinRoom_, net::voice::ChannelType::NonPositional,
                                           VoiceServiceManager::ChatCapability::TextOnly, net::voice::TransmitPolicy::No);
}
