#include "server/ChatSetup.h"

#include <fstream>
#include <iterator>

namespace server {

bool ConfigureChat(net::ChatCore& chat, const ServerOptions& options, std::string& error) {
    net::ChatCore::Settings settings;
    settings.appId = options.chatAppId;
    chat.Configure(settings);
    if (options.chatKeyFile.empty()) return true;
    std::ifstream file(options.chatKeyFile, std::ios::binary);
    if (!file) {
        error = "cannot read the chat key file " + options.chatKeyFile;
        return false;
    }
    std::string key((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!chat.Tokens().UseKey(std::move(key))) {
        error = "the chat key file " + options.chatKeyFile + " holds fewer than " +
                std::to_string(net::ChatTokens::kMinKeyBytes) + " bytes";
        return false;
    }
    return true;
}

}  // namespace server
