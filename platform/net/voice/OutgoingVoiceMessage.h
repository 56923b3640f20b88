#pragma once
// A message from the voice core on its way to one or more voice links, encoded once (OutgoingMessage.h): an audio
// frame costs one encoding however many members of its channel hear it.
#include "platform/net/OutgoingMessage.h"
#include "platform/net/voice/VoiceMessageCodec.h"

namespace net {

using OutgoingVoiceMessage = OutgoingMessage<msg::VoiceServerMessage, EncodeVoiceMessage>;

}  // namespace net
