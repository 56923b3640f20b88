#pragma once
// The transport of a text-chat client: in process to a ChatCore, or a WebSocket to quiz-server. Messages sent
// before the link is open wait for it; a link that fails or is lost ends what Poll returns with ChatDisconnected.
#include <vector>

#include "platform/net/chat/ChatMessages.h"

namespace net {

class ChatLink {
public:
    using ClientMessage = msg::ChatClientMessage;
    using ServerMessage = msg::ChatServerMessage;

    virtual ~ChatLink() = default;
    virtual void Open() = 0;
    virtual void Transmit(const msg::ChatClientMessage& message) = 0;
    virtual void Close() = 0;
    // What arrived since the last poll, in order.
    virtual std::vector<msg::ChatServerMessage> Poll() = 0;
};

}  // namespace net
