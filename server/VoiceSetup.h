#pragma once
// The voice service's settings from quiz-server's command line: the key that signs voice tokens, read from the
// file named by --voice-key-file (its bytes, at least 32) or, without one, random for this run, and the tokens'
// lifetime (--voice-token-seconds, at most the 90 s they live by default; tests shorten it). The key is never
// logged.
#include <string>

#include "platform/net/voice/VoiceCore.h"
#include "server/ServerOptions.h"

namespace server {

// False, and the reason in `error`, when the key file cannot be read or is too short.
bool ConfigureVoice(net::VoiceCore& voice, const ServerOptions& options, std::string& error);

}  // namespace server
