#pragma once
// The chat service's settings from quiz-server's command line: the application id it accepts (any when none is
// given) and the key that signs chat tokens, read from the file named by --chat-key-file (its bytes, at least 32)
// or, without one, random for this run. The key is never logged.
#include <string>

#include "platform/net/chat/ChatCore.h"
#include "server/ServerOptions.h"

namespace server {

// False, and the reason in `error`, when the key file cannot be read or is too short.
bool ConfigureChat(net::ChatCore& chat, const ServerOptions& options, std::string& error);

}  // namespace server
