#pragma once
// The chat half of one quiz-server connection. A device's chat client opens a WebSocket of its own to the same
// port; its texts are told apart from room texts by their start, decoded (a malformed one is logged and dropped)
// and handed to the chat core, and what the core sends is encoded onto the same channel. When the core ends the
// chat session, the goodbye goes out and the client closes the link; chat texts that still come are dropped.
// It is used on the room core's thread; what it sends is handed to the channel's own thread.
#include <memory>
#include <optional>
#include <string_view>

#include "platform/net/ChatCore.h"
#include "platform/net/WebSocketChannel.h"

namespace server {

class ChatConnection {
public:
    ChatConnection(int number, net::ChatCore& core, std::shared_ptr<net::WebSocketChannel> channel);
    ~ChatConnection() { Close(); }
    ChatConnection(const ChatConnection&) = delete;
    ChatConnection& operator=(const ChatConnection&) = delete;

    // True when `text` is a chat text: the chat core has it, or it was logged and dropped.
    bool Claims(std::string_view text);
    // The connection went: the chat core forgets its session.
    void Close();

private:
    void Deliver(const net::OutgoingChatMessage& message);

    int number_;
    net::ChatCore& core_;
    std::shared_ptr<net::WebSocketChannel> channel_;
    std::optional<net::ConnectionId> link_;
    bool ended_ = false;
};

}  // namespace server
