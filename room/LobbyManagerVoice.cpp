// The lobby's part in the room's voice chat: logging in after entering a room, ending the chat when leaving,
// and the headset note.
#include "chat/VoiceChatManager.h"
#include "chat/VoiceServiceManager.h"
#include "platform/engine/Log.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/ui/Focus.h"
#include "room/LobbyManager.h"

namespace {

// A failed login schedules the next try after this wait, so tries go on 5 seconds apart until one
// of the early returns is taken or a login call no longer throws.
constexpr float kVoiceRetrySeconds = 5;

// HasInstance comes first, so Instance is not called here without a service; a missing service
// counts as not logged in.
bool LoggedIn() {
    return VoiceServiceManager::HasInstance() &&
           VoiceServiceManager::Instance().LoginState() == VoiceServiceManager::LoginStateValue::LoggedIn;
}

}  // namespace

void LobbyManager::ConnectVoiceServiceChat() {
    if (!VoiceChatManager::Instance) return;
    if (!VoiceChatManager::Instance->IsVoiceChatAllowedInCampaign()) {
        engine::Log::Info("Voice chat feature not allowed for this campaign!!!");
        ui::SetActive(voiceTextChatGO, false);  // no login follows, so its "Voice chat..." entry would stay up
        return;
    }
    if (LoggedIn()) return;
    try {
        VoiceChatManager::Instance->JoinChatBtnClick(m_PlayerName);
    } catch (const std::exception& error) {
        engine::Log::Error("Voice chat login failed in state ",
                           static_cast<int>(VoiceServiceManager::Instance().LoginState()), ": ", error.what());
        // The error line above reads the login state before this call replaces the instance that
        // failed.
        VoiceServiceManager::Instance().ReassignVoiceServiceInstance();
        // The retry finds the method by its name as text, so a renamed method needs this text
        // changed too.
        Invoke("ConnectVoiceServiceChat", kVoiceRetrySeconds);
    }
}

void LobbyManager::DisconnectVoiceServiceChat() {
    if (!VoiceChatManager::Instance) return;
    // A login that is unfinished or failed takes the other branch, as there is no session to log
    // out of.
    if (LoggedIn())
        VoiceChatManager::Instance->LogoutOfVoiceService();
    else
        VoiceChatManager::Instance->OnUserLoggedOutLobby();
}

void LobbyManager::CheckActiveVoiceServiceOnRegistrationForDisabling() {
    if (LoggedIn() && !net::Room::Client().InRoom()) DisconnectVoiceServiceChat();
}

void LobbyManager::ShowHideExperiencePopup(bool activeStatus) { ui::SetActive(headsetExperienceNotePopupGO, activeStatus); }
