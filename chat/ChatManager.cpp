/*
 * Runs the device's chat: it connects under the room nickname, subscribes to one channel, shows
 * incoming lines and reconnects after a drop. Update services the client, and the On... methods
 * receive its events. Two things are tracked apart: the client's own state, which tells whether an
 * attempt is under way, and isConnectd, which is true from OnConnected until a disconnect or a new
 * client. A lost link is retried only while the device is in a room.
 */
#include "chat/ChatManager.h"

#include "chat/ChatButtonPulse.h"

#include "content/ContentSelection.h"
#include "content/InterfaceText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Wait.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "room/LobbyManager.h"

engine::Ref<ChatManager> ChatManager::Instance;

namespace {

constexpr const char* kAppVersion = "1";
constexpr int kOnline = 2;
constexpr engine::Vec3 kPulseScale{1.1f, 1.1f, 1.1f};
constexpr float kReconnectSeconds = 2;

// Cuts the nickname at its first underscore: "Ann_u" gives "Ann". Without an underscore find
// returns npos and the whole name is kept.
std::string ShownName(const std::string& nickName) { return nickName.substr(0, nickName.find('_')); }

}  // namespace

void ChatManager::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void ChatManager::Start() {
    // Set before the check below, so the channel has its name even when chat is off.
    channelName = gameNameForRoom + "_" + content::SelectedCampaign();
    if (ChatDisabled()) return;
    audioSource = GetComponent<media::AudioSource>();
}

void ChatManager::Update() {
    if (chatClient) chatClient->Service();
}

void ChatManager::OnDestroy() { chatClient.reset(); }

void ChatManager::GetConnected() {
    if (ChatDisabled()) return;
    net::RoomClient& room = net::Room::Client();
    const std::string& userId = room.NickName();
    // Asking again under the same nickname keeps a client that is connecting or connected; a
    // changed nickname or any other state leads to a new client.
    if (chatClient && chatClient->UserId() == userId &&
        (chatClient->State() == net::ChatState::ConnectingToFrontEnd ||
         chatClient->State() == net::ChatState::ConnectedToFrontEnd))
        return;
    // A reconnect still waiting would otherwise run after this new attempt has begun.
    StopCoroutine(reconnect);
    // The client replaced says goodbye now, so no connection of this device is left behind.
    if (chatClient) chatClient->Disconnect();
    isConnectd = false;
    chatClient = std::make_unique<net::ChatClient>(*this, room);
    chatClient->Connect(chatAppId, kAppVersion, userId);
}

void ChatManager::UpdateChannelName(const std::string& cName) {
    // Stored even without a connection, because OnConnected subscribes to whatever name is held by
    // then.
    channelName = cName;
    if (chatClient && chatClient->CanChat()) {
        chatClient->Subscribe({channelName});
        chatClient->SetOnlineStatus(kOnline, "Connected");
    }
    if (LobbyManager::Instance) LobbyManager::Instance->UpdateChannelName(cName);
}

void ChatManager::DisconnectChat() {
    StopCoroutine(reconnect);
    // Must come before the isConnectd check: during an attempt that flag is still false, and the
    // attempt would be left running.
    if (chatClient && chatClient->State() == net::ChatState::ConnectingToFrontEnd) {
        chatClient->Disconnect();
        return;
    }
    // The flag is set only in OnConnected, which itself uses chatClient, so the client exists past
    // this point.
    if (!isConnectd) {
        engine::Log::Info("Chat is not connected");
        return;
    }
    chatClient->Unsubscribe({channelName});
    chatClient->Disconnect();
}

void ChatManager::CanChatWithPlayers() { ShowHideChatBtn(true); }

void ChatManager::HideChatCanvas() {
    if (chatCanvas) chatCanvas->SetActive(false);
}

void ChatManager::ShowHideChatBtn(bool activeStatus) {
    if (openChatBtn) openChatBtn->SetActive(activeStatus);
}

void ChatManager::ShowNewMsgNotification() {
    if (audioSource && notifySound) audioSource->PlayOneShot(notifySound);
    if (openChatBtn) chat::PulseChatButton(*openChatBtn, kPulseScale, chatBtnMinimizedScaled);
}

void ChatManager::SendMessage() {
    if (!msgInput) return;
    // A line that could not go out (no connection yet) stays in the field to be sent again.
    if (chatClient && chatClient->PublishMessage(channelName, msgInput->text())) msgInput->SetText("");
}

void ChatManager::OpenChatMenu() {
    if (closeBtn) closeBtn->SetActive(true);
    if (!msgPanel) return;
    msgPanel->SetActive(true);
    // Closing collapsed the panel's box; it opens at full size again.
    if (engine::GameObject* first = msgPanel->GetChild(0)) first->rect.localScale = {1, 1, 1};
}

void ChatManager::closeChatBtn() {
    if (closeBtn) closeBtn->SetActive(false);
    if (msgPanel) {
        msgPanel->SetActive(false);
        if (engine::GameObject* first = msgPanel->GetChild(0)) first->rect.localScale = {0, 0, 0};
    }
    ShowHideChatBtn(true);
}

void ChatManager::OnConnected() {
    isConnectd = true;
    chatClient->Subscribe({channelName});
    chatClient->SetOnlineStatus(kOnline, "Connected");
    ShowHideChatBtn(true);
}

void ChatManager::OnDisconnected() {
    // The offline status cannot reach anyone any more: the service tells the others when the link goes.
    isConnectd = false;
    ShowHideChatBtn(false);
    // Outside a room there is no chat to return to, so the link stays down until GetConnected is
    // called again.
    if (!net::Room::Client().InRoom()) return;
    // Drops an earlier wait so that repeated disconnects leave one pending reconnect, not several.
    StopCoroutine(reconnect);
    reconnect = StartCoroutine(ReconnectLater());
}

void ChatManager::OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                                const std::vector<std::string>& messages) {
    std::string line;
    // A batch becomes one line of text, bounded by the shorter list: "hi" from "Ann_u" and "yo"
    // from "Bob_u" give "Ann: hi, Bob: yo, ".
    for (size_t i = 0; i < messages.size() && i < senders.size(); ++i)
        line += ShownName(senders[i]) + ": " + messages[i] + ", ";
    AppendLine(line);
    engine::Log::Info("Chat on ", channel, ", ", messages.size(), " messages: ", line);
    ShowNewMsgNotification();
}

void ChatManager::OnUserSubscribed(const std::string&, const std::string& user) { AppendLine(content::InterfaceText("playerJoinedChatTxt", user)); }

void ChatManager::OnStatusUpdate(const std::string& user, int status, bool, const std::string&) {
    const std::string line = "Status change for: " + user + " to: " + std::to_string(status);
    engine::Log::Info(line);
    AppendLine(line);
}

void ChatManager::OnChatStateChange(net::ChatState state) {
    engine::Log::Info("Chat state: ", static_cast<int>(state));
}

// An empty chatAppId turns chat off. Both Start and GetConnected ask, and toldNoAppId keeps the
// log to one entry.
bool ChatManager::ChatDisabled() {
    if (!chatAppId.empty()) return false;
    if (!std::exchange(toldNoAppId, true)) engine::Log::Info("No chatapp id provided ");
    return true;
}

// Adds the line and drops the oldest ones beyond kMaxTextAreaLines, so the text cannot gain lines
// without limit.
void ChatManager::AppendLine(const std::string& line) {
    if (!allMsgTxtArea) return;
    std::string& area = allMsgTxtArea->text;
    area += line + "\n";
    // Counts line ends, so a message that contains line breaks uses up several lines of the limit.
    size_t lines = static_cast<size_t>(std::count(area.begin(), area.end(), '\n'));
    size_t cut = 0;
    // Each round moves cut just past one more line end. With a limit of 3 and the lines a, b, c,
    // d, the count is 4, one round sets cut to 2, and b, c and d remain. Within the limit cut
    // stays 0 and nothing is erased.
    for (; lines > kMaxTextAreaLines; --lines) cut = area.find('\n', cut) + 1;
    area.erase(0, cut);
}

engine::Routine ChatManager::ReconnectLater() {
    // The pause spaces out attempts while the service is unreachable. The room is checked again
    // afterwards because the check in OnDisconnected is by then two seconds old.
    co_await engine::WaitForSeconds(kReconnectSeconds);
    // A device that has left its room meanwhile stays disconnected.
    if (net::Room::Client().InRoom()) GetConnected();
}
