/*
 * Applies the voice token lifetime, then the signing key if a file was named; a missing or refused
 * key makes the result false.
 */
#include "server/VoiceSetup.h"

#include "server/KeyFile.h"

namespace server {

bool ConfigureVoice(net::VoiceCore& voice, const ServerOptions& options, std::string& error) {
    voice.Tokens().UseLifetime(options.voiceTokenLifetime);
    if (options.voiceKeyFile.empty()) return true;
    std::optional<std::string> key =
        ReadKeyFile(options.voiceKeyFile, "voice", net::VoiceTokens::kMinKeyBytes, error);
    return key && voice.Tokens().UseKey(std::move(*key));
}

}  // namespace server
