#pragma once
// A text-chat client of the chat service beside the device's room service. Connect asks the room connection for
// a chat token, then opens the chat link and presents the token with the application id and version and the user
// id (the room nick name). Everything arrives through Service(), called once per frame on the main thread: the
// listener's callbacks run only there, and the messages of one channel that arrived since the last call come as
// one batch. Operations other than Connect need a connection and return false without one.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/chat/ChatLink.h"
#include "platform/net/RoomTokenWait.h"

namespace net {

class RoomClient;

enum class ChatState { Uninitialized, ConnectingToFrontEnd, ConnectedToFrontEnd, Disconnecting, Disconnected };

class ChatClientListener {
public:
    virtual ~ChatClientListener() = default;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;
    virtual void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                               const std::vector<std::string>& messages) = 0;
    virtual void OnUserSubscribed(const std::string& channel, const std::string& user) = 0;
    virtual void OnStatusUpdate(const std::string& user, int status, bool gotMessage, const std::string& message) = 0;
    virtual void OnChatStateChange(ChatState state) = 0;
};

class ChatClient {
public:
    ChatClient(ChatClientListener& listener, RoomClient& room);
    ~ChatClient();
    ChatClient(const ChatClient&) = delete;
    ChatClient& operator=(const ChatClient&) = delete;

    // False when a connection is already made or being made.
    bool Connect(const std::string& appId, const std::string& appVersion, const std::string& userId);
    void Service();
    bool Subscribe(const std::vector<std::string>& channels);
    bool Unsubscribe(const std::vector<std::string>& channels);
    bool PublishMessage(const std::string& channel, const std::string& message);
    bool SetOnlineStatus(int status, const std::string& message);
    void Disconnect();

    ChatState State() const { return state_; }
    bool CanChat() const { return state_ == ChatState::ConnectedToFrontEnd; }
    const std::string& UserId() const { return connect_.userId; }

private:
    void SetState(ChatState state);
    void AwaitToken();
    void Handle(const msg::ChatServerMessage& message);
    void Deliver(const msg::ChatMessages& batch);
    void Lost(const std::string& reason);
    bool Send(const msg::ChatClientMessage& message, const char* operation);

    ChatClientListener& listener_;
    RoomClient& room_;
    std::unique_ptr<ChatLink> link_;
    ChatState state_ = ChatState::Uninitialized;
    msg::ChatConnect connect_;
    RoomTokenWait tokenWait_;  // a token not given within its limit fails the connect
    bool raiseDisconnected_ = false;
};

}  // namespace net
