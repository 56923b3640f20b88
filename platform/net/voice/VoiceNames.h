#pragma once
// The names the voice service checks: a device's display name and its room's voice channel, both derived from
// the room, and the positional channel of a hosted match ("Positional" + the host's IPv4 address).
#include <string>
#include <string_view>

namespace net {

// The player name in a room nick name: the nick name up to its first '_'.
std::string PlayerNameOf(std::string_view nickName);
// The room's voice channel: its name reduced to ASCII letters, digits, '_' and '.' (empty when nothing is left).
std::string RoomChannelOf(std::string_view roomName);
// A dotted-quad IPv4 address such as "192.168.1.20".
bool IsIPv4Address(std::string_view text);
bool IsPositionalChannel(std::string_view channel);

}  // namespace net
