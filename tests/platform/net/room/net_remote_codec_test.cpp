// The room messages on the wire: every message of both directions as its exact JSON text and back, and the texts
// a strict reader refuses, each with its reason.
#include <gtest/gtest.h>

#include <set>

#include "platform/net/room/RoomMessageCodec.h"
#include "tests/platform/net/websocket/net_wire_case.h"

namespace {

using namespace net;

// The options shared by the createRoom and joinOrCreateRoom rows; kOptionsJson spells out the same
// values, so the two change together. "round" is a custom property but not a lobby-listed key,
// which keeps the two collections different on the wire, and its -2 puts a negative number through
// the codec.
net::RoomOptions SampleOptions() {
    RoomOptions options;
    options.visible = false;
    options.maxPlayers = 4;
    options.customProperties = {{"campaign", 3}, {"round", -2}};
    options.lobbyListedKeys = {"campaign"};
    return options;
}

// The exact text of SampleOptions(), with fields in the order the encoder writes them. It is a
// bare object without a comma on either side, because the rows splice it between `"options":` and
// `,"nickName"`.
constexpr const char* kOptionsJson =
    R"({"visible":false,"maxPlayers":4,"customProperties":{"campaign":3,"round":-2},"lobbyListedKeys":["campaign"]})";

using nettest::WireCase;
// A generic lambda, so one encoder argument serves both tables: the call inside resolves for
// ClientMessage and ServerMessage alike, where a decoder has to be named for each direction.
constexpr auto kEncode = [](const auto& message) { return EncodeRoomMessage(message); };

// Every field of every message has a value other than its default, so a field that is not written or not read
// shows as a difference.
const WireCase<msg::ClientMessage> kClientCases[] = {
    {msg::Hello{"quiz", "1.2", "0123456789abcdef"},
     R"({"type":"hello","appId":"quiz","gameVersion":"1.2","deviceKey":"0123456789abcdef"})"},
    // A client that does not know the device key leaves it out; the core refuses that Hello with the reason.
    {msg::Hello{"quiz", "1", std::nullopt}, R"({"type":"hello","appId":"quiz","gameVersion":"1"})"},
    {msg::JoinLobby{}, R"({"type":"joinLobby"})"},
    {msg::LeaveLobby{}, R"({"type":"leaveLobby"})"},
    {msg::CreateRoom{"Quiz_1", SampleOptions(), "Ann"},
     std::string(R"({"type":"createRoom","name":"Quiz_1","options":)") + kOptionsJson + R"(,"nickName":"Ann"})"},
    {msg::JoinRoom{"Quiz_1", "Bea"}, R"({"type":"joinRoom","name":"Quiz_1","nickName":"Bea"})"},
    {msg::JoinOrCreateRoom{"Quiz_2", SampleOptions(), "Cid"},
     std::string(R"({"type":"joinOrCreateRoom","name":"Quiz_2","options":)") + kOptionsJson + R"(,"nickName":"Cid"})"},
    {msg::LeaveRoom{}, R"({"type":"leaveRoom"})"},
    {msg::SetRoomOpen{false}, R"({"type":"setRoomOpen","open":false})"},
    {msg::SetRoomProperties{{{"campaign", 7}}}, R"({"type":"setRoomProperties","properties":{"campaign":7}})"},
    {msg::SetLobbyListedKeys{{"campaign", "lang"}}, R"({"type":"setLobbyListedKeys","keys":["campaign","lang"]})"},
    {msg::HandOverMaster{3}, R"({"type":"handOverMaster","joinNumber":3})"},
    {msg::SendRpc{7, "GameOver", MakeRpcArgs(std::string("Ann"), std::string("Bea")), RpcTarget::Others},
     R"({"type":"sendRpc","viewId":7,"method":"GameOver","args":["Ann","Bea"],"target":"others"})"},
    {msg::SendRpc{2, "StartTimer", MakeRpcArgs(30, -1), RpcTarget::MasterClient},
     R"({"type":"sendRpc","viewId":2,"method":"StartTimer","args":[30,-1],"target":"masterClient"})"},
    {msg::RequestChatToken{}, R"({"type":"requestChatToken"})"},
    {msg::RequestVoiceToken{"connect", "", "Q_C_1"},
     R"({"type":"requestVoiceToken","purpose":"connect","displayName":"","channel":"Q_C_1"})"},
};

// The wire type need not follow the C++ name: ChatToken travels as "tokenForChat" and VoiceToken
// as "tokenForVoice", so these texts are what pins the names. In RoomEntered the master is 1 and
// the local player 2, so swapping the two numbers would show. The two-room update sets a room with
// a listed property beside one whose listedProperties is written as an empty object rather than
// left out.
const WireCase<msg::ServerMessage> kServerCases[] = {
    {msg::Welcome{"3f2a"}, R"({"type":"welcome","userId":"3f2a"})"},
    {msg::HelloRefused{"the game version is longer than 64 bytes"},
     R"({"type":"helloRefused","reason":"the game version is longer than 64 bytes"})"},
    {msg::LobbyJoined{}, R"({"type":"lobbyJoined"})"},
    {msg::RoomListPart{{RoomListing{"Quiz_0", true, true, 1, 2, {}}}},
     R"({"type":"roomListPart","rooms":[)"
     R"({"name":"Quiz_0","open":true,"visible":true,"playerCount":1,"capacity":2,"listedProperties":{}}]})"},
    {msg::RoomListUpdate{
         {RoomListing{"Quiz_1", false, false, 2, 4, {{"campaign", 3}}}, RoomListing{"Quiz_2", true, true, 0, 0, {}}}},
     R"({"type":"roomListUpdate","rooms":[)"
     R"({"name":"Quiz_1","open":false,"visible":false,"playerCount":2,"capacity":4,"listedProperties":{"campaign":3}},)"
     R"({"name":"Quiz_2","open":true,"visible":true,"playerCount":0,"capacity":0,"listedProperties":{}}]})"},
    {msg::RoomEntered{"Quiz_1", {{1, "u1", "Ann"}, {2, "u2", "Bea"}}, 1, 2, true},
     R"({"type":"roomEntered","name":"Quiz_1","players":[{"joinNumber":1,"userId":"u1","nickName":"Ann"},)"
     R"({"joinNumber":2,"userId":"u2","nickName":"Bea"}],"masterJoinNumber":1,"localJoinNumber":2,"created":true})"},
    {msg::RoomRequestFailed{true, FailureCode::Full, "room 'Quiz_1' is full"},
     R"({"type":"roomRequestFailed","creating":true,"code":"full","message":"room 'Quiz_1' is full"})"},
    {msg::PlayerEntered{{3, "u3", "Cid"}},
     R"({"type":"playerEntered","player":{"joinNumber":3,"userId":"u3","nickName":"Cid"}})"},
    {msg::PlayerLeft{2}, R"({"type":"playerLeft","joinNumber":2})"},
    {msg::MasterSwitched{3}, R"({"type":"masterSwitched","joinNumber":3})"},
    {msg::RoomLeft{}, R"({"type":"roomLeft"})"},
    {msg::RpcRelayed{RpcCall{7, "Ready", MakeRpcArgs(), 2}},
     R"({"type":"rpcRelayed","call":{"viewId":7,"method":"Ready","args":[],"senderJoinNumber":2}})"},
    {msg::Disconnected{DisconnectCause::ServerTimeout}, R"({"type":"disconnected","cause":"serverTimeout"})"},
    {msg::ChatToken{"u1.99.ab"}, R"({"type":"tokenForChat","token":"u1.99.ab"})"},
    {msg::VoiceToken{"login", "", "", "the device is in no room"},
     R"({"type":"tokenForVoice","purpose":"login","channel":"","token":"","refusal":"the device is in no room"})"},
};

// Each table goes with the decoder of its own direction, since a decoder refuses the types of the
// other one as unknown.
TEST(RoomMessageCodec, EveryMessageIsWrittenAsItsWireTextAndReadBack) {
    for (const auto& c : kClientCases) nettest::ExpectRoundTrips(c, kEncode, DecodeClientMessage);
    for (const auto& c : kServerCases) nettest::ExpectRoundTrips(c, kEncode, DecodeServerMessage);
}

// Collects the variant index of each row and compares the number of distinct ones with the number
// of alternatives. The set folds repeats: the 16 client rows hold Hello and SendRpc twice and so
// count as 14 types. A message type added to either variant without a row makes the sizes differ
// and fails here.
TEST(RoomMessageCodec, EveryMessageTypeHasACase) {
    std::set<size_t> client, server;
    for (const auto& c : kClientCases) client.insert(c.message.index());
    for (const auto& c : kServerCases) server.insert(c.message.index());
    EXPECT_EQ(client.size(), std::variant_size_v<msg::ClientMessage>);
    EXPECT_EQ(server.size(), std::variant_size_v<msg::ServerMessage>);
}

// One refused text and what the decoder must say about it. The text is a std::string because some
// rows are built at run time, by joining a prefix or repeating a bracket.
struct Rejection {
    std::string text;
    std::string reason;  // a fragment of the error
};

// An error names the place as a path from the message type down, with dots for fields and brackets
// for array positions, as in createRoom.options.lobbyListedKeys[0]. A changed path or wording
// breaks these rows even when the text is still refused.
TEST(RoomMessageCodec, StrictReadingRefusesWithTheReason) {
    // Ends right after `"options":`, so a row appends the options value and then the brace that
    // closes the message. That is why the object rows end in `}}` and the array row in `[]}`.
    const std::string createWith = R"({"type":"createRoom","name":"Q","nickName":"A","options":)";
    // The row of 20000 nested arrays is 40000 bytes, under the default size limit, so it gets past
    // the length check and is refused for not being an object. The joinNumber rows sit one step
    // outside the int range on each side, and maxPlayers is tried at 256 and -1 around its range
    // of 0 to 255. For sendRpc the first argument settles the kind: after 1 the text "two" is
    // refused as no integer, after "one" the number 2 is refused as no text, and a leading true is
    // reported as no integer.
    const Rejection cases[] = {
        {"", "malformed JSON"},
        {R"({"type":"hello")", "malformed JSON"},
        {"{\"type\":\"hello\",\"appId\":\"q\xff\",\"gameVersion\":\"1\"}", "malformed JSON"},  // not UTF-8
        {"[]", "a message is a JSON object"},
        {std::string(20000, '[') + std::string(20000, ']'), "a message is a JSON object"},
        {R"({"appId":"quiz"})", "a message needs a text 'type'"},
        {R"({"type":5})", "a message needs a text 'type'"},
        {R"({"type":"teleport"})", "unknown message type 'teleport'"},
        {R"({"type":"welcome","userId":"u1"})", "unknown message type 'welcome'"},  // the other direction's
        {R"({"type":"hello","appId":"quiz"})", "hello.gameVersion: missing"},
        {R"({"type":"hello","appId":"quiz","gameVersion":1})", "hello.gameVersion: expected a text"},
        {R"({"type":"hello","appId":"quiz","gameVersion":"1","deviceKey":null})", "hello.deviceKey: expected a text"},
        {R"({"type":"hello","appId":"quiz","gameVersion":"1","deviceKey":"k","token":"x"})",
         "hello: unknown field 'token'"},
        {R"({"type":"setRoomOpen","open":1})", "setRoomOpen.open: expected true or false"},
        {R"({"type":"handOverMaster","joinNumber":2.5})", "handOverMaster.joinNumber: expected an integer"},
        {R"({"type":"handOverMaster","joinNumber":null})", "handOverMaster.joinNumber: expected an integer"},
        {R"({"type":"handOverMaster","joinNumber":2147483648})", "from -2147483648 to 2147483647"},
        {R"({"type":"handOverMaster","joinNumber":-2147483649})", "from -2147483648 to 2147483647"},
        {createWith + R"({"visible":true,"maxPlayers":256,"customProperties":{},"lobbyListedKeys":[]}})",
         "createRoom.options.maxPlayers: expected an integer from 0 to 255"},
        {createWith + R"({"visible":true,"maxPlayers":-1,"customProperties":{},"lobbyListedKeys":[]}})",
         "createRoom.options.maxPlayers: expected an integer from 0 to 255"},
        {createWith + R"({"visible":true,"maxPlayers":4,"customProperties":{},"lobbyListedKeys":[1]}})",
         "createRoom.options.lobbyListedKeys[0]: expected a text"},
        {createWith + R"({"visible":true,"maxPlayers":4,"customProperties":{}}})",
         "createRoom.options.lobbyListedKeys: missing"},
        {createWith + R"([]})", "createRoom.options: expected an object"},
        {R"({"type":"setRoomProperties","properties":{"campaign":"3"}})",
         "setRoomProperties.properties.campaign: expected an integer"},
        {R"({"type":"setLobbyListedKeys","keys":"campaign"})", "setLobbyListedKeys.keys: expected an array"},
        {R"({"type":"sendRpc","viewId":1,"method":"M","args":[1,"two"],"target":"all"})",
         "sendRpc.args[1]: expected an integer"},
        {R"({"type":"sendRpc","viewId":1,"method":"M","args":["one",2],"target":"all"})",
         "sendRpc.args[1]: expected a text"},
        {R"({"type":"sendRpc","viewId":1,"method":"M","args":[true],"target":"all"})",
         "sendRpc.args[0]: expected an integer"},
        {R"({"type":"sendRpc","viewId":1,"method":"M","args":{"a":1},"target":"all"})",
         "sendRpc.args: expected an array of integers or of texts"},
        {R"({"type":"sendRpc","viewId":1,"method":"M","args":[],"target":"everyone"})",
         "sendRpc.target: expected one of all, others, masterClient"},
    };
    for (const Rejection& c : cases) {
        // Cut to 120 characters because one of the texts is 40000 bytes long and would drown the
        // failure output.
        SCOPED_TRACE(c.text.substr(0, 120));
        // Declared inside the loop so that each row starts with an empty error and cannot match on
        // a message left by the row before.
        std::string error;
        EXPECT_FALSE(DecodeClientMessage(c.text, error));
        // A search and not a comparison, since a reason may be just the telling part, such as the
        // integer range without the field path before it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The same strictness for what a client reads from the service, down into arrays and nested
// objects: a player without a nickName is reported as players[0], an extra field as rooms[0]. Enum
// texts are matched with their case, so "ByClient" is refused although "byClient" is in the list
// of accepted causes. The last row mirrors the client side: "hello" is unknown in this direction.
TEST(RoomMessageCodec, StrictReadingCoversTheNestedRecordsOfServerMessages) {
    const Rejection cases[] = {
        {R"({"type":"roomEntered","name":"Q","players":[{"joinNumber":1,"userId":"u1"}],"masterJoinNumber":1,)"
         R"("localJoinNumber":1,"created":true})",
         "roomEntered.players[0].nickName: missing"},
        {R"({"type":"roomListUpdate","rooms":[{"name":"Q","open":true,"visible":true,"playerCount":1,"capacity":0,)"
         R"("listedProperties":{},"password":"x"}]})",
         "roomListUpdate.rooms[0]: unknown field 'password'"},
        {R"({"type":"rpcRelayed","call":{"viewId":1,"method":"M","args":[],"senderJoinNumber":"1"}})",
         "rpcRelayed.call.senderJoinNumber: expected an integer"},
        {R"({"type":"roomRequestFailed","creating":false,"code":"gone","message":""})",
         "roomRequestFailed.code: expected one of notFound, closed, full, other"},
        {R"({"type":"disconnected","cause":"ByClient"})",
         "disconnected.cause: expected one of clientTimeout, serverTimeout, closedByServer, failedToConnect, byClient"},
        {R"({"type":"hello","appId":"quiz","gameVersion":"1"})", "unknown message type 'hello'"},
    };
    for (const Rejection& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(DecodeServerMessage(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(RoomMessageCodec, TextsOverTheSizeLimitAreRefusedBeforeParsing) {
    // The limits below are taken from the size of this encoded text, so the test keeps its meaning
    // when the wire format of Hello changes length.
    const std::string hello = EncodeRoomMessage(msg::Hello{"quiz", "1", ""});
    std::string error;
    // The third argument replaces the default limit. The limit is inclusive: a text of exactly
    // that many bytes is still read, and one byte less of allowance refuses it.
    EXPECT_TRUE(DecodeClientMessage(hello, error, hello.size())) << "exactly at the limit";
    EXPECT_FALSE(DecodeClientMessage(hello, error, hello.size() - 1));
    // Compared whole, because the order of the two numbers matters: first the size of the text,
    // then the limit it broke.
    EXPECT_EQ(error, "message of " + std::to_string(hello.size()) + " bytes is over the limit of " +
                         std::to_string(hello.size() - 1));
    // The application id alone is as long as the limit, so with the JSON around it the message is
    // certainly over. The encoder still writes it, which shows that the length is checked on
    // reading and not on writing.
    const std::string big = EncodeRoomMessage(msg::Hello{std::string(kMaxRoomMessageBytes, 'q'), "1", ""});
    EXPECT_FALSE(DecodeClientMessage(big, error)) << "the default limit is 64 KiB";
    EXPECT_NE(error.find("over the limit of 65536"), std::string::npos);
}

// The byte 0xFF cannot occur in UTF-8, and the decoder refuses such a text as malformed JSON. The
// encoder therefore swaps it for U+FFFD, the three bytes EF BF BD, so one bad nickname does not
// make the whole message unreadable to the peer. The two-byte name "A\xff" comes back as four
// bytes.
TEST(RoomMessageCodec, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    const std::string text = EncodeRoomMessage(msg::JoinRoom{"Quiz_1", "A\xff"});
    std::string error;
    const std::optional<msg::ClientMessage> decoded = DecodeClientMessage(text, error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(std::get<msg::JoinRoom>(*decoded).nickName, "A\xEF\xBF\xBD");
}

}  // namespace
