/*
 * Applies the application id first, then installs a signing key if a file is named; a file that
 * cannot be used fails the setup with ReadKeyFile's reason.
 */
#include "server/ChatSetup.h"

#include "server/KeyFile.h"

namespace server {

bool ConfigureChat(net::ChatCore& chat, const ServerOptions& options, std::string& error) {
    net::ChatCore::Settings settings;
    settings.appId = options.chatAppId;
    chat.Configure(settings);
    if (options.chatKeyFile.empty()) return true;
    std::optional<std::string> key = ReadKeyFile(options.chatKeyFile, "chat", net::ChatTokens::kMinKeyBytes, error);
    return key && chat.Tokens().UseKey(std::move(*key));
}

}  // namespace server
