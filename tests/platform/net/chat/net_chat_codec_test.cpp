// The chat messages on the wire: each as its exact JSON text and back, told apart from room texts by their start,
// and read as strictly as the room messages.
#include <gtest/gtest.h>

#include <set>

#include "platform/net/chat/ChatMessageCodec.h"
#include "tests/platform/net/websocket/net_wire_case.h"

namespace {

using namespace net;

using nettest::WireCase;
// Two tables pair chat message values with their exact JSON text, one table for each direction.
// The round-trip test sends every row through the encoder and the decoder of its direction, and
// then checks that the rows cover each alternative of the two message variants. The other tests
// check that room texts are not taken for chat texts, and that a faulty client text is refused
// with a reason that names the fault. The generic lambda turns EncodeChatMessage into one object
// that the shared helper can take for both tables.
constexpr auto kEncode = [](const auto& message) { return EncodeChatMessage(message); };

const WireCase<msg::ChatClientMessage> kClientCases[] = {
    {msg::ChatConnect{"quiz", "1", "Ann_u1", "u1.5.ff"},
     R"({"type":"chatConnect","appId":"quiz","appVersion":"1","userId":"Ann_u1","token":"u1.5.ff"})"},
    {msg::ChatSubscribe{{"Q_C_1", "Q_C"}}, R"({"type":"chatSubscribe","channels":["Q_C_1","Q_C"]})"},
    {msg::ChatUnsubscribe{{"Q_C"}}, R"({"type":"chatUnsubscribe","channels":["Q_C"]})"},
    {msg::ChatPublish{"Q_C_1", "hi"}, R"({"type":"chatPublish","channel":"Q_C_1","message":"hi"})"},
    {msg::ChatSetStatus{2, "Connected"}, R"({"type":"chatSetStatus","status":2,"message":"Connected"})"},
};

const WireCase<msg::ChatServerMessage> kServerCases[] = {
    {msg::ChatConnected{}, R"({"type":"chatConnected"})"},
    {msg::ChatSubscribed{{"Q_C_1"}}, R"({"type":"chatSubscribed","channels":["Q_C_1"]})"},
    {msg::ChatRefused{"publish", "too many messages"},
     R"({"type":"chatRefused","request":"publish","reason":"too many messages"})"},
    {msg::ChatMessages{"Q_C_1", {"Ann_u1", "Bea_u2"}, {"hi", "yo"}},
     R"({"type":"chatMessages","channel":"Q_C_1","senders":["Ann_u1","Bea_u2"],"messages":["hi","yo"]})"},
    {msg::ChatUserSubscribed{"Q_C_1", "Bea_u2"}, R"({"type":"chatUserSubscribed","channel":"Q_C_1","user":"Bea_u2"})"},
    {msg::ChatStatusUpdate{"Bea_u2", 2, true, "Connected"},
     R"({"type":"chatStatusUpdate","user":"Bea_u2","status":2,"gotMessage":true,"message":"Connected"})"},
    {msg::ChatDisconnected{"the room was left"}, R"({"type":"chatDisconnected","reason":"the room was left"})"},
};

TEST(ChatMessageCodec, EveryMessageIsWrittenAsItsWireTextAndReadBack) {
    std::set<size_t> client, server;
    for (const auto& c : kClientCases) {
        nettest::ExpectRoundTrips(c, kEncode, DecodeChatClientMessage);
        EXPECT_TRUE(IsChatText(c.text)) << c.text;
        client.insert(c.message.index());
    }
    for (const auto& c : kServerCases) {
        nettest::ExpectRoundTrips(c, kEncode, DecodeChatServerMessage);
        EXPECT_TRUE(IsChatText(c.text)) << c.text;
        server.insert(c.message.index());
    }
    // The sets hold distinct variant indexes, so two rows of the same kind count once. The client
    // rows give 5 and the server rows 7; an alternative added to a variant without a row here
    // makes the sizes differ and fails the test.
    EXPECT_EQ(client.size(), std::variant_size_v<msg::ChatClientMessage>);
    EXPECT_EQ(server.size(), std::variant_size_v<msg::ChatServerMessage>);
}

TEST(ChatMessageCodec, RoomTextsAreNotChatTexts) {
    // The word chat inside a field value does not make a room message a chat text.
    EXPECT_FALSE(IsChatText(EncodeRoomMessage(msg::Hello{"chat", "1", ""})));
    EXPECT_FALSE(IsChatText(EncodeRoomMessage(msg::RequestChatToken{})));
    // The type is a chat one, but the leading space changes how the text starts, and the start is
    // what decides.
    EXPECT_FALSE(IsChatText(R"( {"type":"chatPublish"})"));
}

TEST(ChatMessageCodec, StrictReadingRefusesWithTheReason) {
    // Each reason is looked up as a part of the error, so the decoder may put more text around it.
    // Array positions count from zero: in ["Q",1] the first entry passes and the number is
    // reported as channels[1].
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type":"chatPublish","channel":"Q"})", "chatPublish.message: missing"},
        {R"({"type":"chatPublish","channel":"Q","message":3})", "chatPublish.message: expected a text"},
        {R"({"type":"chatSetStatus","status":"2","message":""})", "chatSetStatus.status: expected an integer"},
        {R"({"type":"chatSubscribe","channels":["Q",1]})", "chatSubscribe.channels[1]: expected a text"},
        {R"({"type":"chatConnected"})", "unknown message type 'chatConnected'"},  // the other direction's
        {R"({"type":"chatPublish","channel":"Q","message":"m","to":"all"})", "unknown field 'to'"},
        {R"({"type":"chatPublish",)", "malformed JSON"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(DecodeChatClientMessage(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
}

}  // namespace
