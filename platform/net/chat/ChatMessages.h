#pragma once
// The messages between a text-chat client and the chat core, plain values like the room messages. A chat link
// starts with ChatConnect, which presents a token that the device's room connection got from the same server
// (RequestChatToken / ChatToken, room messages); disconnecting is closing the link.
#include <string>
#include <variant>
#include <vector>

namespace net::msg {

// Room connection: asks for a short-lived chat token, and gets it.
struct RequestChatToken {};
struct ChatToken {
    std::string token;
};

// Chat client to core.
struct ChatConnect {
    std::string appId;
    std::string appVersion;
    std::string userId;  // the device's room nick name
    std::string token;
};
struct ChatSubscribe {
    std::vector<std::string> channels;
};
struct ChatUnsubscribe {
    std::vector<std::string> channels;
};
struct ChatPublish {
    std::string channel;
    std::string message;
};
struct ChatSetStatus {
    int status = 0;
    std::string message;
};

using ChatClientMessage = std::variant<ChatConnect, ChatSubscribe, ChatUnsubscribe, ChatPublish, ChatSetStatus>;

// Chat core to client.
struct ChatConnected {};
struct ChatSubscribed {
    std::vector<std::string> channels;  // those accepted
};
// A request the core refused; the link stays.
struct ChatRefused {
    std::string request;  // "subscribe", "publish", "status"
    std::string reason;
};
struct ChatMessages {
    std::string channel;
    std::vector<std::string> senders;   // nick names, one per message
    std::vector<std::string> messages;
};
struct ChatUserSubscribed {
    std::string channel;
    std::string user;
};
struct ChatStatusUpdate {
    std::string user;
    int status = 0;
    bool gotMessage = false;
    std::string message;
};
// The core ends the link (a refused connect, a newer session of the same user, the room left); the last message.
struct ChatDisconnected {
    std::string reason;
};

using ChatServerMessage = std::variant<ChatConnected, ChatSubscribed, ChatRefused, ChatMessages, ChatUserSubscribed,
                                       ChatStatusUpdate, ChatDisconnected>;

}  // namespace net::msg
