/*
 * Derives voice names from room names and checks the form of addresses and positional channels.
 */
#include "platform/net/voice/VoiceNames.h"

#include <arpa/inet.h>

namespace net {

// "Anna_42" gives "Anna"; without a '_' the whole name is kept.
std::string PlayerNameOf(std::string_view nickName) { return std::string(nickName.substr(0, nickName.find('_'))); }

std::string RoomChannelOf(std::string_view roomName) {
    std::string channel;
    for (const char c : roomName) {
        // "Quiz Spring-3" becomes "QuizSpring3", so different room names can give the same
        // channel.
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                          c == '.';
        if (kept) channel += c;
    }
    return channel;
}

bool IsIPv4Address(std::string_view text) {
    if (text.empty() || text.size() > 15) return false;
    in_addr address{};
    // The copy supplies the terminating null that inet_pton needs.
    return inet_pton(AF_INET, std::string(text).c_str(), &address) == 1;
}

bool IsPositionalChannel(std::string_view channel) {
    constexpr std::string_view kPrefix = "Positional";
    return channel.starts_with(kPrefix) && IsIPv4Address(channel.substr(kPrefix.size()));
}

}  // namespace net
