#pragma once
// The transport of a voice client: in process to a VoiceCore, or a WebSocket of its own to quiz-server. Messages
// sent before the link is open wait for it; a link that fails or is lost ends what Poll returns with
// VoiceLoggedOut.
#include <vector>

#include "platform/net/voice/VoiceMessages.h"

namespace net {

class VoiceLink {
public:
    using ClientMessage = msg::VoiceClientMessage;
    using ServerMessage = msg::VoiceServerMessage;

    virtual ~VoiceLink() = default;
    virtual void Open() = 0;
    virtual void Transmit(const msg::VoiceClientMessage& message) = 0;
    virtual void Close() = 0;
    // What arrived since the last poll, in order.
    virtual std::vector<msg::VoiceServerMessage> Poll() = 0;
};

}  // namespace net
