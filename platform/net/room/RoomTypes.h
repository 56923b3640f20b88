#pragma once
// Plain values shared by the room service and its clients: players, room options and listings, and the codes
// that travel in its messages.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// A connection to the room service, numbered by the service.
using ConnectionId = uint64_t;

// Custom room properties: text keys to integers.
using RoomProperties = std::map<std::string, int>;

// Why a join or a create was refused.
enum class FailureCode { NotFound, Closed, Full, Other };

enum class DisconnectCause { ClientTimeout, ServerTimeout, ClosedByServer, FailedToConnect, ByClient };

// Who receives a remote call: every member (the sender first, at once), every other member, or the master.
enum class RpcTarget { All, Others, MasterClient };

std::string_view ToString(FailureCode code);
std::string_view ToString(DisconnectCause cause);

// A member of a room. Join numbers start at 1, grow with every join and are never reused in the room; 0 stands for
// "not in a room".
struct Player {
    int joinNumber = 0;
    std::string userId;
    std::string nickName;
    friend bool operator==(const Player&, const Player&) = default;
};

struct RoomOptions {
    bool visible = true;                    // listed in the lobby
    uint8_t maxPlayers = 0;                 // capacity; 0 means no limit
    RoomProperties customProperties;
    std::vector<std::string> lobbyListedKeys;

    // The game counts players in an int; the option carries a byte.
    void SetMaxPlayers(int players) { maxPlayers = static_cast<uint8_t>(std::clamp(players, 1, 255)); }
};

// One entry of the lobby's room list.
struct RoomListing {
    std::string name;
    bool open = true;
    bool visible = true;
    int playerCount = 0;
    int capacity = 0;                       // 0 means no limit
    RoomProperties listedProperties;        // the lobby-listed keys that have a value
    friend bool operator==(const RoomListing&, const RoomListing&) = default;
};

}  // namespace net
