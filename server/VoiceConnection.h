#pragma once
// The voice half of one quiz-server connection (ServiceConnection.h): a device's voice link, a WebSocket of its
// own whose texts all start with "voice".
#include "platform/net/voice/VoiceCore.h"
#include "platform/net/voice/VoiceMessageCodec.h"
#include "server/ServiceConnection.h"

namespace server {

struct VoiceService {
    using Core = net::VoiceCore;
    using Outgoing = net::OutgoingVoiceMessage;
    using Ended = net::msg::VoiceLoggedOut;
    static constexpr const char* kName = "voice";
    static bool IsText(std::string_view text) { return net::IsVoiceText(text); }
    static auto Decode(std::string_view text, std::string& error, size_t maxBytes) {
        return net::DecodeVoiceClientMessage(text, error, maxBytes);
    }
};

using VoiceConnection = ServiceConnection<VoiceService>;

}  // namespace server
