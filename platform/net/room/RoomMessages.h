#pragma once
// The messages between a room client and the room core. They hold only plain values so that a transport can
// carry them as they are (in process) or as JSON text (over a network). A connection starts with Hello.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/net/chat/ChatMessages.h"
#include "platform/net/voice/VoiceMessages.h"
#include "platform/net/room/RoomTypes.h"
#include "platform/net/room/RpcArgs.h"

namespace net::msg {

// Client to core.
struct Hello {
    std::string appId;
    std::string gameVersion;
    // DeviceKey.h: proves a reconnecting device holds its nick name; never logged. Absent from the Hello of a
    // client that does not know it, which the core refuses with the reason.
    std::optional<std::string> deviceKey;
};
struct JoinLobby {};
struct LeaveLobby {};
struct CreateRoom {
    std::string name;
    RoomOptions options;
    std::string nickName;
};
struct JoinRoom {
    std::string name;
    std::string nickName;
};
struct JoinOrCreateRoom {
    std::string name;
    RoomOptions options;
    std::string nickName;
};
struct LeaveRoom {};
// Master only, checked by the core.
struct SetRoomOpen {
    bool open = true;
};
struct SetRoomProperties {
    RoomProperties properties;  // merged into the room's
};
struct SetLobbyListedKeys {
    std::vector<std::string> keys;
};
struct HandOverMaster {
    int joinNumber = 0;
};
struct SendRpc {
    int viewId = 0;
    std::string method;
    RpcArgs args;
    RpcTarget target = RpcTarget::All;
};

using ClientMessage = std::variant<Hello, JoinLobby, LeaveLobby, CreateRoom, JoinRoom, JoinOrCreateRoom, LeaveRoom,
                                   SetRoomOpen, SetRoomProperties, SetLobbyListedKeys, HandOverMaster, SendRpc,
                                   RequestChatToken, RequestVoiceToken>;

// Core to client.
struct Welcome {
    std::string userId;  // assigned by the core
};
// The Hello was refused (an id too long, no device key); the connection is not in the service.
struct HelloRefused {
    std::string reason;
};
struct LobbyJoined {};
// A list too long for one message comes in parts, in order, and the update ends it: the client holds the complete
// list only once the update came.
struct RoomListPart {
    std::vector<RoomListing> rooms;
};
struct RoomListUpdate {
    std::vector<RoomListing> rooms;  // the complete list, or its last part after RoomListParts
};
struct RoomEntered {
    std::string name;
    std::vector<Player> players;  // ascending join number, the newcomer included
    int masterJoinNumber = 0;
    int localJoinNumber = 0;
    bool created = false;
};
struct RoomRequestFailed {
    bool creating = false;  // a create (else a join or a join-or-create)
    FailureCode code = FailureCode::Other;
    std::string message;
};
struct PlayerEntered {
    Player player;
};
struct PlayerLeft {
    int joinNumber = 0;
};
struct MasterSwitched {
    int joinNumber = 0;
};
struct RoomLeft {};
struct RpcRelayed {
    RpcCall call;
};
struct Disconnected {
    DisconnectCause cause = DisconnectCause::ClosedByServer;
};

using ServerMessage = std::variant<Welcome, HelloRefused, LobbyJoined, RoomListPart, RoomListUpdate, RoomEntered,
                                   RoomRequestFailed, PlayerEntered, PlayerLeft, MasterSwitched, RoomLeft, RpcRelayed,
                                   Disconnected, ChatToken, VoiceToken>;

}  // namespace net::msg
