#pragma once
// The room's text chat. Each device connects to the chat service beside its room service with its room nick name
// when it creates or enters a room, subscribes to its start channel (game name + "_" + campaign) and, once the
// master has told it, to the room's channel (the room name). Messages, joins and status changes are appended to
// one text area; a new message pulses the open-chat button and plays a sound. While the device is in a room, a
// lost chat connection is made again 2 s later.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/net/chat/ChatClient.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class ChatManager : public engine::Component, public net::ChatClientListener {
public:
    static engine::Ref<ChatManager> Instance;  // a second copy removes only itself
    static constexpr size_t kMaxTextAreaLines = 100;  // older lines are dropped

    // Settings (scene).
    std::string chatAppId;        // empty: no chat
    std::string gameNameForRoom;  // the game part of the start channel
    // Scene data.
    std::unique_ptr<net::ChatClient> chatClient;
    engine::Ref<ui::InputField> msgInput;
    engine::Ref<ui::Text> allMsgTxtArea;
    engine::Ref<engine::GameObject> msgPanel, closeBtn, openChatBtn, chatCanvas;
    std::shared_ptr<media::AudioClip> notifySound;
    engine::Vec3 chatBtnMinimizedScaled{1, 1, 1};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GetConnected();
    void UpdateChannelName(const std::string& cName);
    void DisconnectChat();
    void CanChatWithPlayers();
    void HideChatCanvas();
    void ShowHideChatBtn(bool activeStatus);
    void ShowNewMsgNotification();
    // Bound to the panel's controls.
    void SendMessage();
    void OpenChatMenu();
    void closeChatBtn();

    const std::string& ChannelName() const { return channelName; }
    bool IsConnected() const { return isConnectd; }

    // Chat-service events.
    void OnConnected() override;
    void OnDisconnected() override;
    void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages) override;
    void OnUserSubscribed(const std::string& channel, const std::string& user) override;
    void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) override;
    void OnChatStateChange(net::ChatState state) override;

private:
    bool ChatDisabled();
    void AppendLine(const std::string& line);
    engine::Routine ReconnectLater();

    std::string channelName;
    bool isConnectd = false;
    bool toldNoAppId = false;
    engine::Ref<media::AudioSource> audioSource;
    engine::RoutineHandle reconnect;
};
