// The voice messages on the wire: each as its exact JSON text and back, told apart from room and chat texts by
// their start, and read as strictly as the room messages.
#include <gtest/gtest.h>

#include <set>

#include "platform/net/chat/ChatMessageCodec.h"
#include "platform/net/voice/VoiceMessageCodec.h"
#include "tests/platform/net/websocket/net_wire_case.h"

namespace {

using namespace net;

using nettest::WireCase;
// One generic lambda serves both tables: the compiler picks the right EncodeVoiceMessage inside
// the call, where the type of the message is known, while the bare name of a function that takes
// several types could not be passed as an argument.
constexpr auto kEncode = [](const auto& message) { return EncodeVoiceMessage(message); };

// The texts are compared exactly, so the order of the fields counts as well as their values. Empty
// strings and zeros are written out, not left out, as "text":"" and "end":0 show. The numbers
// reach for the edges: 4294967295 is the largest 32-bit sequence, and the start time 1798934400000
// does not fit in 32 bits.
const WireCase<msg::VoiceClientMessage> kClientCases[] = {
    {msg::VoiceLogin{"acc-1", "Ann", "login.u1.51.416e6e.1.5.ff"},
     R"({"type":"voiceLogin","accountName":"acc-1","displayName":"Ann","token":"login.u1.51.416e6e.1.5.ff"})"},
    {msg::VoiceLogout{}, R"({"type":"voiceLogout"})"},
    {msg::VoiceJoin{"Q_C_1", 0, true, true, true, "t"},
     R"({"type":"voiceJoin","channel":"Q_C_1","channelType":0,"audio":true,"text":true,"transmit":true,"token":"t"})"},
    {msg::VoiceSetAudio{"Q_C_1", false, true},
     R"({"type":"voiceSetAudio","channel":"Q_C_1","audio":false,"transmit":true})"},
    {msg::VoiceLeave{"Q_C_1"}, R"({"type":"voiceLeave","channel":"Q_C_1"})"},
    {msg::VoiceSendText{"Q_C_1", "", "Open", "10.0.0.5"},
     R"({"type":"voiceSendText","channel":"Q_C_1","text":"","matchStatus":"Open","matchAddress":"10.0.0.5"})"},
    {msg::VoiceAudioFrame{"Q_C_1", 4294967295u, "T2b="},
     R"({"type":"voiceAudioFrame","channel":"Q_C_1","sequence":4294967295,"data":"T2b="})"},
    {msg::VoiceArchiveQuery{"Q_C_1", "q1", 1798934400000, 0, "hi", 20, "t2", "", 3},
     R"({"type":"voiceArchiveQuery","channel":"Q_C_1","queryId":"q1","start":1798934400000,"end":0,"searchText":"hi",)"
     R"("maxCount":20,"afterKey":"t2","beforeKey":"","firstIndex":3})"},
};

// An error that did not happen is still sent, as "error":"", since the strict reader refuses a
// message with a field missing. The angle brackets of a notice go out as they are, without JSON
// escapes.
const WireCase<msg::VoiceServerMessage> kServerCases[] = {
    {msg::VoiceLoggedIn{"acc-1"}, R"({"type":"voiceLoggedIn","accountName":"acc-1"})"},
    {msg::VoiceChannelState{"Q_C_1", true, true, false, ""},
     R"({"type":"voiceChannelState","channel":"Q_C_1","audio":true,"text":true,"transmitting":false,"error":""})"},
    {msg::VoiceParticipantAdded{"Q_C_1", "acc-2", "Bea", true},
     R"({"type":"voiceParticipantAdded","channel":"Q_C_1","accountName":"acc-2","displayName":"Bea","audio":true})"},
    {msg::VoiceParticipantRemoved{"Q_C_1", "acc-2"},
     R"({"type":"voiceParticipantRemoved","channel":"Q_C_1","accountName":"acc-2"})"},
    {msg::VoiceText{"Q_C_1", "t3", "acc-2", "Bea", "<Open>Bea:10.0.0.5", "Open", "10.0.0.5"},
     R"({"type":"voiceText","channel":"Q_C_1","key":"t3","senderAccount":"acc-2","senderDisplayName":"Bea",)"
     R"("text":"<Open>Bea:10.0.0.5","matchStatus":"Open","matchAddress":"10.0.0.5"})"},
    {msg::VoiceAudioRelayed{"Q_C_1", "acc-2", 9, "T2b="},
     R"({"type":"voiceAudioRelayed","channel":"Q_C_1","from":"acc-2","sequence":9,"data":"T2b="})"},
    {msg::VoiceArchiveText{"Q_C_1", "q1", "t3", "acc-2", "Bea", "hi", "", "", 1798934400123},
     R"({"type":"voiceArchiveText","channel":"Q_C_1","queryId":"q1","key":"t3","senderAccount":"acc-2",)"
     R"("senderDisplayName":"Bea","text":"hi","matchStatus":"","matchAddress":"","sentAt":1798934400123})"},
    {msg::VoiceArchiveDone{"Q_C_1", "q1", 1, ""},
     R"({"type":"voiceArchiveDone","channel":"Q_C_1","queryId":"q1","count":1,"error":""})"},
    {msg::VoiceRefused{"text", "too many texts"}, R"({"type":"voiceRefused","request":"text","reason":"too many texts"})"},
    {msg::VoiceLoggedOut{"logged out"}, R"({"type":"voiceLoggedOut","reason":"logged out"})"},
};

// Runs both tables through the encoder and the decoder of their direction and checks that the rows
// cover the whole of both variants. A new message type therefore needs a row in its table before
// this passes.
TEST(VoiceMessageCodec, EveryMessageIsWrittenAsItsWireTextAndReadBack) {
    // Holds the variant index of each row's message. A set drops repeats, so two rows of the same
    // type count once and cannot hide a type that has none.
    std::set<size_t> client, server;
    for (const auto& c : kClientCases) {
        nettest::ExpectRoundTrips(c, kEncode, DecodeVoiceClientMessage);
        // A text has to be claimed by the voice check and turned down by the chat check; if both
        // said yes, the start of a text would no longer tell which codec should read it.
        EXPECT_TRUE(IsVoiceText(c.text)) << c.text;
        EXPECT_FALSE(IsChatText(c.text)) << c.text;
        client.insert(c.message.index());
    }
    for (const auto& c : kServerCases) {
        nettest::ExpectRoundTrips(c, kEncode, DecodeVoiceServerMessage);
        EXPECT_TRUE(IsVoiceText(c.text)) << c.text;
        EXPECT_FALSE(IsChatText(c.text)) << c.text;
        server.insert(c.message.index());
    }
    // The variant sizes are known at compile time, so an alternative added to either variant
    // raises the expected count by itself: with 8 client types and 8 different rows this holds,
    // with a ninth type and no row it fails.
    EXPECT_EQ(client.size(), std::variant_size_v<msg::VoiceClientMessage>);
    EXPECT_EQ(server.size(), std::variant_size_v<msg::VoiceServerMessage>);
}

// Looks from the other side: texts made by the room and chat encoders must not be taken for voice
// messages, even where they are about voice or carry the word.
TEST(VoiceMessageCodec, RoomAndChatTextsAreNotVoiceTexts) {
    // The token pair travels on the room connection: its types do not start with "voice".
    EXPECT_FALSE(IsVoiceText(EncodeRoomMessage(msg::RequestVoiceToken{"login", "Ann", ""})));
    EXPECT_FALSE(IsVoiceText(EncodeRoomMessage(msg::VoiceToken{"login", "", "t", ""})));
    // Here "voice" is the value of a field, not the start of the type, so a check that merely
    // searched the text for the word would fail on this line and the next.
    EXPECT_FALSE(IsVoiceText(EncodeRoomMessage(msg::Hello{"voice", "1", ""})));
    EXPECT_FALSE(IsVoiceText(EncodeChatMessage(msg::ChatConnect{"voice", "1", "u", "t"})));
}

// Each case spoils one thing in an otherwise plausible client message and expects the decoder to
// fail and to name the field or the fault.
TEST(VoiceMessageCodec, StrictReadingRefusesWithTheReason) {
    // The second string needs only to occur somewhere in the error, so a case can give just the
    // start of a reason. The sequences -1 and 4294967296 lie one step outside either end of the
    // unsigned 32-bit range, and 1 is not accepted for true.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"type":"voiceAudioFrame","channel":"Q","sequence":-1,"data":""})",
         "voiceAudioFrame.sequence: expected an integer from 0 to 4294967295"},
        {R"({"type":"voiceAudioFrame","channel":"Q","sequence":4294967296,"data":""})",
         "voiceAudioFrame.sequence: expected an integer from 0 to 4294967295"},
        {R"({"type":"voiceAudioFrame","channel":"Q","sequence":1.5,"data":""})", "voiceAudioFrame.sequence: expected"},
        {R"({"type":"voiceJoin","channel":"Q","channelType":0,"audio":1,"text":true,"transmit":true,"token":""})",
         "voiceJoin.audio: expected true or false"},
        {R"({"type":"voiceSendText","channel":"Q","text":"hi","matchStatus":""})", "voiceSendText.matchAddress: missing"},
        {R"({"type":"voiceLoggedIn","accountName":"a"})", "unknown message type 'voiceLoggedIn'"},  // the other way's
        {R"({"type":"voiceLeave","channel":"Q","all":true})", "unknown field 'all'"},
        {R"({"type":"voiceLeave",)", "malformed JSON"},
    };
    for (const auto& [text, reason] : cases) {
        // Declared anew for each case, so a reason left by the case before cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(DecodeVoiceClientMessage(text, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
    }
    std::string error;
    // The text is well formed and 35 characters long, so only the limit of 20 given as the last
    // argument can be what refuses it.
    EXPECT_FALSE(DecodeVoiceClientMessage(R"({"type":"voiceLeave","channel":"Q"})", error, 20));
    EXPECT_NE(error.find("over the limit of 20"), std::string::npos) << error;
}

}  // namespace
