/*
 * Ties the message structs of ChatMessages.h to their JSON form at compile time. Each Layout
 * specialization gives one struct its "type" text and a tuple of fields, where a Field pairs a
 * JSON key with a pointer to the member that holds its value. Nothing runs here; the codec reads
 * these constants. The texts are the contract between client and server: renaming a C++ member
 * leaves the wire alone, while changing a quoted name breaks peers built with the old one.
 */
#pragma once
// The wire layout of the chat messages and of the room connection's chat-token pair, for the room-message codec
// (RoomMessageCodecLayouts.h has the machinery). Used by RoomMessageCodec.cpp only.
#include "platform/net/chat/ChatMessages.h"
#include "platform/net/room/RoomMessageCodecLayouts.h"

namespace net::codec {

template <>
struct Layout<msg::RequestChatToken> {
    static constexpr std::string_view type = "requestChatToken";
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::ChatToken> {
    // Does not start with "chat" on purpose of routing: this message travels on the room
    // connection, and IsChatText would take a "chatToken" text for one of a chat link. The same
    // holds for "requestChatToken" above.
    static constexpr std::string_view type = "tokenForChat";
    static constexpr std::tuple fields{Field{"token", &msg::ChatToken::token}};
};

// Chat client to core. Every chat type starts with "chat", which is how a server tells a chat link's text apart.
template <>
struct Layout<msg::ChatConnect> {
    static constexpr std::string_view type = "chatConnect";
    static constexpr std::tuple fields{
        Field{"appId", &msg::ChatConnect::appId}, Field{"appVersion", &msg::ChatConnect::appVersion},
        Field{"userId", &msg::ChatConnect::userId}, Field{"token", &msg::ChatConnect::token}};
};
template <>
struct Layout<msg::ChatSubscribe> {
    static constexpr std::string_view type = "chatSubscribe";
    static constexpr std::tuple fields{Field{"channels", &msg::ChatSubscribe::channels}};
};
template <>
struct Layout<msg::ChatUnsubscribe> {
    static constexpr std::string_view type = "chatUnsubscribe";
    // The same key and value type as chatSubscribe, so the type text alone tells the two requests
    // apart.
    static constexpr std::tuple fields{Field{"channels", &msg::ChatUnsubscribe::channels}};
};
template <>
struct Layout<msg::ChatPublish> {
    static constexpr std::string_view type = "chatPublish";
    static constexpr std::tuple fields{Field{"channel", &msg::ChatPublish::channel},
                                       Field{"message", &msg::ChatPublish::message}};
};
template <>
struct Layout<msg::ChatSetStatus> {
    static constexpr std::string_view type = "chatSetStatus";
    static constexpr std::tuple fields{Field{"status", &msg::ChatSetStatus::status},
                                       Field{"message", &msg::ChatSetStatus::message}};
};

// Chat core to client.
template <>
struct Layout<msg::ChatConnected> {
    static constexpr std::string_view type = "chatConnected";
    // No fields: the type text is the whole message.
    static constexpr std::tuple<> fields{};
};
template <>
struct Layout<msg::ChatSubscribed> {
    static constexpr std::string_view type = "chatSubscribed";
    static constexpr std::tuple fields{Field{"channels", &msg::ChatSubscribed::channels}};
};
template <>
struct Layout<msg::ChatRefused> {
    static constexpr std::string_view type = "chatRefused";
    static constexpr std::tuple fields{Field{"request", &msg::ChatRefused::request},
                                       Field{"reason", &msg::ChatRefused::reason}};
};
template <>
struct Layout<msg::ChatMessages> {
    static constexpr std::string_view type = "chatMessages";
    // senders and messages run in parallel: senders[i] wrote messages[i]. With senders
    // ["Ann","Bo"] and messages ["hi","yes"], Bo wrote "yes", so both lists must keep the same
    // length and order.
    static constexpr std::tuple fields{Field{"channel", &msg::ChatMessages::channel},
                                       Field{"senders", &msg::ChatMessages::senders},
                                       Field{"messages", &msg::ChatMessages::messages}};
};
template <>
struct Layout<msg::ChatUserSubscribed> {
    static constexpr std::string_view type = "chatUserSubscribed";
    static constexpr std::tuple fields{Field{"channel", &msg::ChatUserSubscribed::channel},
                                       Field{"user", &msg::ChatUserSubscribed::user}};
};
template <>
struct Layout<msg::ChatStatusUpdate> {
    static constexpr std::string_view type = "chatStatusUpdate";
    // gotMessage has its own key, so an update without a message stays distinct from one whose
    // message is empty.
    static constexpr std::tuple fields{
        Field{"user", &msg::ChatStatusUpdate::user}, Field{"status", &msg::ChatStatusUpdate::status},
        Field{"gotMessage", &msg::ChatStatusUpdate::gotMessage}, Field{"message", &msg::ChatStatusUpdate::message}};
};
template <>
struct Layout<msg::ChatDisconnected> {
    static constexpr std::string_view type = "chatDisconnected";
    // ChatLinkTraits::Goodbye builds the same struct on the client for a lost link, so the type
    // alone does not show which side ended it.
    static constexpr std::tuple fields{Field{"reason", &msg::ChatDisconnected::reason}};
};

}  // namespace net::codec
