// The relay's short way through a remote call agrees with the full codec: what it takes, the receivers decode
// as the call that was sent; what it leaves, the full decoder judges.
#include <gtest/gtest.h>

#include "platform/net/room/RelayedCallCodec.h"

namespace {

using namespace net;

// The call the receivers decode from the relayed text.
std::optional<RpcCall> Relayed(const CallToRelay& call, int sender) {
    // Empty both when the decoder refuses the text and when it reads some other kind of message,
    // so a test needs only one check.
    std::string error;
    const auto message = DecodeServerMessage(EncodeRelayedCall(call, sender), error);
    if (!message || !std::holds_alternative<msg::RpcRelayed>(*message)) return std::nullopt;
    return std::get<msg::RpcRelayed>(*message).call;
}

TEST(RelayedCallCodec, TakenCallsReachReceiversAsTheFullDecoderReadsThem) {
    // Between them these have both ends of the 32-bit integer range, a negative view, keys in
    // another order, escaped quotes and letters, an empty method, and white space around and
    // inside the object.
    const char* texts[] = {
        R"({"type":"sendRpc","viewId":7,"method":"GameOver","args":["Ann"],"target":"others"})",
        R"({"type":"sendRpc","viewId":1,"method":"Start","args":[],"target":"all"})",
        R"({"type":"sendRpc","viewId":-3,"method":"Score","args":[1,-2147483648,2147483647],"target":"masterClient"})",
        R"({"target":"others","args":[ "a\"b", "\u00e9\n" ],"method":"M\u00e9","viewId":2,"type":"sendRpc"})",
        " {\"type\":\"sendRpc\",\"viewId\":0,\"method\":\"\",\"args\":[\"\"],\"target\":\"all\"}\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const std::optional<CallToRelay> call = DecodeCallToRelay(text);
        ASSERT_TRUE(call);
        std::string error;
        // The full decoder reads the same text and serves as the reference for every field
        // compared below.
        const auto full = DecodeClientMessage(text, error);
        ASSERT_TRUE(full) << error;
        // std::get throws if the message is of another kind, which also fails the test.
        const auto& sent = std::get<msg::SendRpc>(*full);
        EXPECT_EQ(call->target, sent.target);
        // The sender's number is not part of the client's text; the relay supplies it when
        // encoding, and 4 must come out at the receiver.
        const std::optional<RpcCall> received = Relayed(*call, 4);
        ASSERT_TRUE(received);
        EXPECT_EQ(received->viewId, sent.viewId);
        EXPECT_EQ(received->method, sent.method);
        EXPECT_EQ(received->args, sent.args);
        EXPECT_EQ(received->senderJoinNumber, 4);
    }
}

TEST(RelayedCallCodec, EverythingElseIsLeftToTheFullDecoder) {
    // Not all of these are malformed: the first is simply another kind of message. The others
    // include arguments of mixed types, a fraction, 2147483648 as one past the largest 32-bit
    // integer, nested arguments, and fields that are missing, extra or repeated. Then come broken
    // JSON, a byte that is not UTF-8, and an empty text.
    const char* texts[] = {
        R"({"type":"joinLobby"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":["a",1],"target":"others"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[1,"a"],"target":"others"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[1.5],"target":"others"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[2147483648],"target":"others"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[[1]],"target":"others"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":{},"target":"others"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[],"target":"nobody"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[]})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[],"target":"all","extra":1})",
        R"({"type":"sendRpc","viewId":7,"viewId":8,"method":"M","args":[],"target":"all"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[],"target":"all"} {})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":["a],"target":"all"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[1,],"target":"all"})",
        R"({"type":"sendRpc","viewId":7,"method":"M","args":[],"target":"all")",
        "{\"type\":\"sendRpc\",\"viewId\":7,\"method\":\"\xff\",\"args\":[],\"target\":\"all\"}",
        R"([{"type":"sendRpc"}])",
        "",
    };
    // An empty result carries no error text; it says only that the short way does not take the
    // message.
    for (const char* text : texts) EXPECT_FALSE(DecodeCallToRelay(text)) << text;
}

TEST(RelayedCallCodec, TheSizeLimitHolds) {
    const std::string text = R"({"type":"sendRpc","viewId":7,"method":"M","args":[],"target":"all"})";
    // The limit is inclusive: a text of exactly that many bytes is taken, and one byte less of
    // allowance refuses it.
    EXPECT_TRUE(DecodeCallToRelay(text, text.size()));
    EXPECT_FALSE(DecodeCallToRelay(text, text.size() - 1));
}

}  // namespace
