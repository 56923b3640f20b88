/*
 * Ties wire keys to pointers to members at compile time, so that writing and reading follow one
 * table and cannot drift apart. A codec finds the table of a type through Layout<T> or
 * EnumNames<E>, walks its entries in order and reaches each value through the member pointer. The
 * order of the entries is the order of the keys in the text. A member that is not listed is not
 * written, and its key is rejected as unknown when read.
 */
#pragma once
// What the room-message codec writes and reads: the fields of every record and message, each listed once with its
// key, and the wire names of the message types and codes. Used by the codecs only (RoomMessageCodec.cpp and the
// relay's RelayedCallCodec.cpp).
#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/net/room/RoomMessages.h"

namespace net::codec {

// Both parameters are deduced from the member pointer, so each entry of a table has its own type.
// That is why the tables are tuples walked with std::apply rather than arrays.
template <class Record, class Value>
struct Field {
    std::string_view key;
    Value Record::*member;
};
// Spelled out for compilers without class template argument deduction for aggregates (clang before 17).
template <class Record, class Value>
Field(std::string_view, Value Record::*) -> Field<Record, Value>;

// Layout<T>::fields lists the fields of a record; a message also has its wire type.
template <class T>
struct Layout;

// False for a type without a specialization, because the primary template is only declared. This
// is how the codec tells records from texts, numbers and containers.
template <class T>
concept HasLayout = requires { Layout<T>::fields; };

// EnumNames<E>::names pairs every value with its wire name.
template <class E>
struct EnumNames;

// A new code needs an entry here and a higher array size. Without the entry it is written as null,
// which the reader refuses; with a size larger than the list, the spare entries would pair value 0
// with an empty name.
template <>
struct EnumNames<FailureCode> {
    static constexpr std::array<std::pair<FailureCode, std::string_view>, 4> names{{
        {FailureCode::NotFound, "notFound"},
        {FailureCode::Closed, "closed"},
        {FailureCode::Full, "full"},
        {FailureCode::Other, "other"},
    }};
};

// The words are the wire format, as in {"type":"disconnected","cause":"serverTimeout"}. Renaming
// one breaks the exchange with a peer that still uses the old word.
template <>
struct EnumNames<DisconnectCause> {
    static constexpr std::array<std::pair<DisconnectCause, std::string_view>, 5> names{{
        {DisconnectCause::ClientTimeout, "clientTimeout"},
        {DisconnectCause::ServerTimeout, "serverTimeout"},
        {DisconnectCause::ClosedByServer, "closedByServer"},
        {DisconnectCause::FailedToConnect, "failedToConnect"},
        {DisconnectCause::ByClient, "byClient"},
    }};
};

// Needed for sendRpc alone: the relayed RpcCall has no target field.
template <>
struct EnumNames<RpcTarget> {
    static constexpr std::array<std::pair<RpcTarget, std::string_view>, 3> names{{
        {RpcTarget::All, "all"},
        {RpcTarget::Others, "others"},
        {RpcTarget::MasterClient, "masterClient"},
    }};
};

// Records inside messages.
template <>
struct Layout<RoomOptions> {
    // Nested under "options" in createRoom and joinOrCreateRoom. All four keys must be present
    // when read, even if a value is just the default.
    static constexpr std::tuple fields{
        Field{"visible", &RoomOptions::visible},
        Field{"maxPlayers", &RoomOptions::maxPlayers},
        Field{"customProperties", &RoomOptions::customProperties},
        Field{"lobbyListedKeys", &RoomOptions::lobbyListedKeys},
    };
};
// Sent whole in roomEntered and playerEntered; other messages refer to a player by joinNumber
// alone.
template <>
struct Layout<Player> {
    static constexpr std::tuple fields{
        Field{"joinNumber", &Player::joinNumber},
        Field{"userId", &Player::userId},
        Field{"nickName", &Player::nickName},
    };
};
// Serves both room-list messages and EncodeRoomListing, so a field added here is counted in the
// size of an entry without further changes.
template <>
struct Layout<RoomListing> {
    static constexpr std::tuple fields{
        Field{"name", &RoomListing::name},
        Field{"open", &RoomListing::open},
        Field{"visible", &RoomListing::visible},
        Field{"playerCount", &RoomListing::playerCount},
        Field{"capacity", &RoomListing::capacity},
        Field{"listedProperties", &RoomListing::listedProperties},
    };
};
// Nested under "call" in rpcRelayed:
// {"type":"rpcRelayed","call":{"viewId":7,"method":"GameOver","args":["Ann"],"senderJoinNumber":2}}.
// The sender's number appears here and not in sendRpc, whose layout would reject it as unknown.
template <>
struct Layout<RpcCall> {
    static constexpr std::tuple fields{
        Field{"viewId", &RpcCall::viewId},
        Field{"method", &RpcCall::method},
        Field{"args", &RpcCall::args},
        Field{"senderJoinNumber", &RpcCall::senderJoinNumber},
    };
};

// Client to core.
template <>
struct Layout<msg::Hello> {
    // Decoding takes the first alternative whose type matches, so a type text has to be unique
    // among the messages of one direction.
    static constexpr std::string_view type = "hello";
    // A hello without "deviceKey" is accepted, while one without "appId" fails with "hello.appId:
    // missing".
    static constexpr std::tuple fields{Field{"appId", &msg::Hello::appId},
                                       Field{"gameVersion", &msg::Hello::gameVersion},
                                       Field{"deviceKey", &msg::Hello::deviceKey}};
};
template <>
struct Layout<msg::JoinLobby> {
    static constexpr std::string_view type = "joinLobby";
    // No fields means that the whole message is {"type":"joinLobby"}; any further key is rejected.
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::LeaveLobby> {
    static constexpr std::string_view type = "leaveLobby";
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::CreateRoom> {
    static constexpr std::string_view type = "createRoom";
    static constexpr std::tuple fields{Field{"name", &msg::CreateRoom::name},
                                       Field{"options", &msg::CreateRoom::options},
                                       Field{"nickName", &msg::CreateRoom::nickName}};
};
template <>
struct Layout<msg::JoinRoom> {
    static constexpr std::string_view type = "joinRoom";
    // Carries no options, so an "options" key makes the message invalid here, though
    // joinOrCreateRoom requires one.
    static constexpr std::tuple fields{Field{"name", &msg::JoinRoom::name},
                                       Field{"nickName", &msg::JoinRoom::nickName}};
};
// Has the same fields as createRoom, so the type text alone tells the two apart.
template <>
struct Layout<msg::JoinOrCreateRoom> {
    static constexpr std::string_view type = "joinOrCreateRoom";
    static constexpr std::tuple fields{Field{"name", &msg::JoinOrCreateRoom::name},
                                       Field{"options", &msg::JoinOrCreateRoom::options},
                                       Field{"nickName", &msg::JoinOrCreateRoom::nickName}};
};
template <>
struct Layout<msg::LeaveRoom> {
    static constexpr std::string_view type = "leaveRoom";
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::SetRoomOpen> {
    static constexpr std::string_view type = "setRoomOpen";
    static constexpr std::tuple fields{Field{"open", &msg::SetRoomOpen::open}};
};
template <>
struct Layout<msg::SetRoomProperties> {
    static constexpr std::string_view type = "setRoomProperties";
    static constexpr std::tuple fields{Field{"properties", &msg::SetRoomProperties::properties}};
};
template <>
struct Layout<msg::SetLobbyListedKeys> {
    static constexpr std::string_view type = "setLobbyListedKeys";
    static constexpr std::tuple fields{Field{"keys", &msg::SetLobbyListedKeys::keys}};
};
// Names the player by join number; the userId and nickName of the Player record are not sent
// along.
template <>
struct Layout<msg::HandOverMaster> {
    static constexpr std::string_view type = "handOverMaster";
    static constexpr std::tuple fields{Field{"joinNumber", &msg::HandOverMaster::joinNumber}};
};
template <>
struct Layout<msg::SendRpc> {
    static constexpr std::string_view type = "sendRpc";
    // The args go through the same codec as those of RpcCall, so a call without arguments still
    // needs "args":[] in the text.
    static constexpr std::tuple fields{Field{"viewId", &msg::SendRpc::viewId}, Field{"method", &msg::SendRpc::method},
                                       Field{"args", &msg::SendRpc::args}, Field{"target", &msg::SendRpc::target}};
};

// Core to client.
template <>
struct Layout<msg::Welcome> {
    static constexpr std::string_view type = "welcome";
    static constexpr std::tuple fields{Field{"userId", &msg::Welcome::userId}};
};
template <>
struct Layout<msg::HelloRefused> {
    static constexpr std::string_view type = "helloRefused";
    static constexpr std::tuple fields{Field{"reason", &msg::HelloRefused::reason}};
};
template <>
struct Layout<msg::LobbyJoined> {
    static constexpr std::string_view type = "lobbyJoined";
    static constexpr std::tuple<> fields{};
};
// Differs from roomListUpdate in its type text only. The two texts differ in length, which is why
// RoomListMessages measures both empty messages.
template <>
struct Layout<msg::RoomListPart> {
    static constexpr std::string_view type = "roomListPart";
    static constexpr std::tuple fields{Field{"rooms", &msg::RoomListPart::rooms}};
};
template <>
struct Layout<msg::RoomListUpdate> {
    static constexpr std::string_view type = "roomListUpdate";
    static constexpr std::tuple fields{Field{"rooms", &msg::RoomListUpdate::rooms}};
};
template <>
struct Layout<msg::RoomEntered> {
    static constexpr std::string_view type = "roomEntered";
    // The master and the local player are given as join numbers beside the full records in
    // "players".
    static constexpr std::tuple fields{Field{"name", &msg::RoomEntered::name},
                                       Field{"players", &msg::RoomEntered::players},
                                       Field{"masterJoinNumber", &msg::RoomEntered::masterJoinNumber},
                                       Field{"localJoinNumber", &msg::RoomEntered::localJoinNumber},
                                       Field{"created", &msg::RoomEntered::created}};
};
template <>
struct Layout<msg::RoomRequestFailed> {
    static constexpr std::string_view type = "roomRequestFailed";
    // One message serves both kinds of failed request, with "creating" to tell them apart. The
    // code is one of the FailureCode words above, and the message is free text.
    static constexpr std::tuple fields{Field{"creating", &msg::RoomRequestFailed::creating},
                                       Field{"code", &msg::RoomRequestFailed::code},
                                       Field{"message", &msg::RoomRequestFailed::message}};
};
template <>
struct Layout<msg::PlayerEntered> {
    static constexpr std::string_view type = "playerEntered";
    static constexpr std::tuple fields{Field{"player", &msg::PlayerEntered::player}};
};
template <>
struct Layout<msg::PlayerLeft> {
    static constexpr std::string_view type = "playerLeft";
    // Just the number is sent, unlike playerEntered, which has to introduce the whole record.
    static constexpr std::tuple fields{Field{"joinNumber", &msg::PlayerLeft::joinNumber}};
};
template <>
struct Layout<msg::MasterSwitched> {
    static constexpr std::string_view type = "masterSwitched";
    static constexpr std::tuple fields{Field{"joinNumber", &msg::MasterSwitched::joinNumber}};
};
template <>
struct Layout<msg::RoomLeft> {
    static constexpr std::string_view type = "roomLeft";
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::RpcRelayed> {
    static constexpr std::string_view type = "rpcRelayed";
    static constexpr std::tuple fields{Field{"call", &msg::RpcRelayed::call}};
};
// The cause must be one of the DisconnectCause words above; any other text fails with an error
// that lists them.
template <>
struct Layout<msg::Disconnected> {
    static constexpr std::string_view type = "disconnected";
    static constexpr std::tuple fields{Field{"cause", &msg::Disconnected::cause}};
};

}  // namespace net::codec
