#pragma once
// A voice link in process to a VoiceCore.
#include "platform/net/EmbeddedServiceLink.h"
#include "platform/net/voice/VoiceCore.h"
#include "platform/net/voice/VoiceLink.h"

namespace net {

using EmbeddedVoiceLink = EmbeddedServiceLink<VoiceLink, VoiceCore, msg::VoiceLoggedOut>;

}  // namespace net
