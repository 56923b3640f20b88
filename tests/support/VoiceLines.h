#pragma once
// What the voice core sends, as one short line per message, for tests to compare: "in acc-Ann",
// "state Quiz_1 a1 t1 x0", "added Quiz_1 Bob a1", "audio Quiz_1 acc-Ann 3 AAAA", "out the room was left".
#include <string>

#include "platform/net/voice/VoiceMessages.h"

namespace testsupport {

std::string VoiceLine(const net::msg::VoiceServerMessage& message);

}  // namespace testsupport
