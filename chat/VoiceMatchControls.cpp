/*
 * Turns another player's open-match notice into a button that connects to that player's address,
 * and lets this player host a match. Notices come from the service manager's text event; a tap on
 * a button passes its address to JoinMatch. Hosting and joining both start the network side first
 * and leave the voice channels last.
 */
#include "chat/VoiceMatchControls.h"

#include "chat/VoiceServiceManager.h"
#include "chat/VoiceServiceNetworkManager.h"
#include "content/InterfaceText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void VoiceMatchControls::Awake() {
    VoiceServiceManager& voice = VoiceServiceManager::Instance();
    voice_ = &voice;
    const auto id = voice.OnTextMessageLogReceivedEvent.Add(
        [this](const std::string&, const net::voice::ChannelTextMessage& message) { OnTextMessage(message); });
    AddCleanup([this, id] {
        if (voice_) voice_->OnTextMessageLogReceivedEvent.Remove(id);
    });
}

void VoiceMatchControls::HostMatch() {
    if (!networkManager) return;
    // The notice goes out before the channels are left, because sending needs a channel session.
    networkManager->StartHost();
    networkManager->SendLobbyUpdate(VoiceServiceManager::MatchStatus::Open);
    networkManager->LeaveAllChannels(true);
}

void VoiceMatchControls::JoinMatch(const std::string& address) {
    if (!networkManager) return;
    networkManager->networkAddress = address;
    networkManager->StartClient();
    networkManager->LeaveAllChannels(true);
}

void VoiceMatchControls::OnTextMessage(const net::voice::ChannelTextMessage& message) {
    // Ordinary lines, closed matches and the player's own notice offer nothing to join.
    if (!message.notice || message.notice->status != net::voice::MatchNoticeStatus::Open || message.fromSelf) return;
    const std::string address = message.notice->address;
    if (!VoiceServiceManager::IsIpv4Address(address)) {
        engine::Log::Warning("A match notice without a valid address is not offered");
        return;
    }
    if (!joinTemplate || !joinList) return;
    engine::GameObject* control = engine::Instantiate(*joinTemplate, joinList.get());
    control->SetActive(true);
    if (engine::GameObject* caption = control->FindChild("Caption"))
        if (auto* label = caption->GetComponent<ui::Text>()) label->text = content::InterfaceText("joinMatchBtnTxt") + " " + message.senderDisplayName;
    // The handler holds its own copy of the address, since the message is no longer there when the
    // player taps.
    if (auto* button = control->GetComponent<ui::Button>()) button->onClick.Add([this, address] { JoinMatch(address); });
    joinControls_.emplace_back(control);
    // With a limit of 3, a fourth notice removes the oldest button.
    while (joinControls_.size() > kMaxJoinControls) {
        if (joinControls_.front()) engine::Destroy(joinControls_.front().get());
        joinControls_.pop_front();
    }
}
