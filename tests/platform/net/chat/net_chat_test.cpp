// The text-chat service in process: who may connect, which channels a device may use, what is relayed to whom,
// the bounds on what a sender may write, and the chat token itself.
#include <deque>
#include <functional>

#include "platform/net/chat/ChatClient.h"
#include "platform/net/chat/ChatTokens.h"
#include "tests/platform/net/room/net_room_fixture.h"
#include "tests/support/ChatRecorder.h"

namespace {

using Lines = std::vector<std::string>;
using nettest::Device;
using Clock = net::ChatTokens::Clock;

// Runs the core's chat service in process, reached by chat clients on fixture devices and by raw
// links opened by hand. A device enters a room, connects under its nick name, subscribes and then
// publishes; clients are polled as frames are stepped, so a test steps frames before it reads what
// a recorder saw. The service reads its time from the fixture's `now`, which moves only when a
// test moves it, so token expiry and the publishing budget are exact. The last test uses
// ChatTokens alone, with times passed in.
struct ChatDevice {
    ChatDevice(Device& device) : room(device), client(recorder, device.client) {}
    Device& room;
    // Must stay declared before the client, whose constructor is given the recorder: members are
    // built in this order and destroyed in reverse, so the recorder outlasts the client.
    testsupport::ChatRecorder recorder;
    net::ChatClient client;
    Lines Take() { return recorder.Take(); }
};

class ChatService : public nettest::RoomFixture {
protected:
    ChatService() {
        // The lambda reads `now` at each call, so a test that adds to it changes the service's
        // time from then on.
        core.Chat().UseClock([this] { return now; });
    }

    // A device in `room` with a chat client polled every frame (not yet connected).
    ChatDevice& Chatter(const std::string& nickName, const std::string& room = "Quiz_Spring_1") {
        ChatDevice& chat = chats.emplace_back(InRoom(nickName, room));
        loop.onUpdate.Add([&chat] { chat.client.Service(); });
        return chat;
    }
    // Connected and subscribed to its room's channel, with what it saw so far taken.
    ChatDevice& Subscribed(const std::string& nickName, const std::string& room = "Quiz_Spring_1") {
        ChatDevice& chat = Chatter(nickName, room);
        chat.client.Connect("quiz", "1", nickName);
        // The connect is given its frames before the subscribe is sent, and the subscribe is given
        // its own before the recorders are emptied.
        Frames(3);
        chat.client.Subscribe({room});
        Frames(2);
        // Empties every recorder, not just the new one's, so that a line such as "joined
        // Quiz_Spring_1 Bob" told to Ann does not turn up in a later expectation.
        for (ChatDevice& other : chats) other.Take();
        return chat;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    Clock::time_point now = Clock::time_point(std::chrono::hours(1000));
    // A deque keeps references to its elements valid when more are added at the end. The update
    // callbacks and the tests hold such references, which a growing vector would leave dangling.
    std::deque<ChatDevice> chats;
};

TEST_F(ChatService, LinesReachTheRoomsChannelOnlyAndComeBatchedPerPoll) {
    ChatDevice& ann = Subscribed("Ann");
    ChatDevice& bob = Subscribed("Bob");
    ChatDevice& cid = Subscribed("Cid", "Quiz_Spring_2");
    EXPECT_EQ(ann.Take(), Lines{}) << "joins before a device subscribed are not told";
    ann.client.PublishMessage("Quiz_Spring_1", "hi");
    bob.client.PublishMessage("Quiz_Spring_1", "yo");
    Frame();
    // Two lines published in the same frame arrive as one batch, in sending order, and each sender
    // gets its own line back too.
    const Lines both{"messages Quiz_Spring_1 Ann:hi|Bob:yo"};
    EXPECT_EQ(ann.Take(), both);
    EXPECT_EQ(bob.Take(), both);
    EXPECT_EQ(cid.Take(), Lines{});
}

TEST_F(ChatService, JoinsAndStatusChangesReachTheOthersOnTheChannel) {
    ChatDevice& ann = Subscribed("Ann");
    ChatDevice& bob = Chatter("Bob");
    bob.client.Connect("quiz", "1", "Bob");
    Frames(3);
    bob.client.Subscribe({"Quiz_Spring_1"});
    bob.client.SetOnlineStatus(2, "Connected");
    Frame();
    EXPECT_EQ(ann.Take(), (Lines{"joined Quiz_Spring_1 Bob", "status Bob 2 Connected"}));
    // Bob sees only his own connect: a join and a status go to the others on the channel, unlike
    // published lines, which also return to their sender.
    EXPECT_EQ(bob.Take(), Lines{"connected"});
}

// What a raw link to the core is told after its connect: "connected" or the reason it was ended.
std::string Outcome(const std::vector<net::msg::ChatServerMessage>& told) {
    // Only the first message told decides the outcome; whatever follows it is not looked at.
    if (told.empty()) return "nothing";
    if (std::holds_alternative<net::msg::ChatConnected>(told.front())) return "connected";
    if (const auto* end = std::get_if<net::msg::ChatDisconnected>(&told.front())) return end->reason;
    return "something else";
}

// Which token the link presents. Expired and Used have no branch of their own where the token is
// made: both start as a good token for user2 and are spoiled afterwards, one by moving the clock
// and the other by letting another link present it first.
enum class Token { Issued, OtherServers, Expired, OtherConnections, Garbage, Used };

struct ConnectCase {
    const char* label;
    const char* requiredAppId;  // the service's setting
    const char* appId;
    const char* userId;         // Ann's link says it is this user
    Token token;
    bool annLeavesFirst;
    // Either "connected" or the exact reason the service gives when it ends the link.
    const char* outcome;
};

// GoogleTest finds this by argument-dependent lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ConnectCase& c, std::ostream* out) { *out << c.label; }

class ChatConnect : public ChatService, public ::testing::WithParamInterface<ConnectCase> {};

TEST_P(ChatConnect, OnlyTheDeviceOfARoomNickNameConnects) {
    const ConnectCase& c = GetParam();
    // An empty required id lets any application in: the rows that leave it empty still connect as
    // "quiz".
    core.Chat().Configure({.appId = c.requiredAppId});
    // Bob has to enter before Ann, because the tokens below are issued for the literal ids user1
    // and user2.
    InRoom("Bob");                 // user1
    Device& ann = InRoom("Ann");   // user2
    if (c.annLeavesFirst) ann.client.LeaveRoom();
    Frame();
    // A fresh ChatTokens signs with a key of its own, so that token has the right user and time
    // and fails on its signature alone.
    std::string token = c.token == Token::OtherServers       ? net::ChatTokens().Issue("user2", now)
                        : c.token == Token::OtherConnections ? core.Chat().IssueToken("user1")
                        : c.token == Token::Garbage          ? "user2.99999999999999.00"
                                                             : core.Chat().IssueToken("user2");
    // Moves the clock by exactly the lifetime, the first moment at which the token no longer
    // counts.
    if (c.token == Token::Expired) now += net::ChatTokens::kLifetime;
    if (c.token == Token::Used) {
        // The first link redeems the token and is closed again, so the second is refused because
        // the token was used and not because a session is still open.
        const net::ConnectionId first = core.Chat().Open([](const net::OutgoingChatMessage&) {});
        core.Chat().Receive(first, net::msg::ChatConnect{"quiz", "1", "Ann", token});
        core.Chat().Close(first);
    }
    std::vector<net::msg::ChatServerMessage> told;
    const net::ConnectionId link = core.Chat().Open([&](const net::OutgoingChatMessage& m) { told.push_back(m.Message()); });
    core.Chat().Receive(link, net::msg::ChatConnect{c.appId, "1", c.userId, token});
    EXPECT_EQ(Outcome(told), c.outcome);
    // The outcome is made a std::string because comparing a const char* with a literal would
    // compare addresses. A refused link must leave no session behind.
    EXPECT_EQ(core.Chat().SessionCount(), std::string(c.outcome) == "connected" ? 1u : 0u);
    // The link's callback refers to the local `told` while the service lives on in the fixture, so
    // the link is closed before that vector goes away.
    core.Chat().Close(link);
}

const char* const kNoRoom = "the device is in no room";
const char* const kBadToken = "the chat token is not valid";
const char* const kNotNick = "the user id is not the device's nick name";

// The nick name is checked against the device the token was issued to. Ann's token with the id Bob
// fails, and so does Bob's token with the id Ann, although both tokens are valid in themselves.
// The name "An\x01n" passes since it becomes "Ann" once the control character is stripped.
INSTANTIATE_TEST_SUITE_P(
    Identity, ChatConnect,
    ::testing::Values(
        ConnectCase{"own nick name", "", "quiz", "Ann", Token::Issued, false, "connected"},
        ConnectCase{"app id checked and right", "quiz", "quiz", "Ann", Token::Issued, false, "connected"},
        ConnectCase{"control characters stripped as in the room", "", "quiz", "An\x01n", Token::Issued, false,
                    "connected"},
        ConnectCase{"another player's nick name", "", "quiz", "Bob", Token::Issued, false, kNotNick},
        ConnectCase{"a token of another connection", "", "quiz", "Ann", Token::OtherConnections, false, kNotNick},
        ConnectCase{"a token signed by another key", "", "quiz", "Ann", Token::OtherServers, false, kBadToken},
        ConnectCase{"an expired token", "", "quiz", "Ann", Token::Expired, false, kBadToken},
        ConnectCase{"a made-up token", "", "quiz", "Ann", Token::Garbage, false, kBadToken},
        ConnectCase{"a token another link presented", "", "quiz", "Ann", Token::Used, false, kBadToken},
        ConnectCase{"the room left", "", "quiz", "Ann", Token::Issued, true, kNoRoom},
        ConnectCase{"another application", "quiz", "other", "Ann", Token::Issued, false, "unknown application id"}));

struct ChannelCase {
    const char* channel;
    bool accepted;
};

class ChatChannels : public ChatService, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChatChannels, ADeviceUsesOnlyItsRoomAndStartChannels) {
    // Cid and Eve put devices into the other rooms, so those channels are refused to Ann even
    // though the rooms are in use.
    InRoom("Cid", "Quiz_Autumn_1");
    Subscribed("Eve", "Quiz_Spring_2");
    ChatDevice& ann = Subscribed("Ann");
    ann.client.Subscribe({GetParam().channel});
    ann.client.PublishMessage(GetParam().channel, "hello");
    Frame();
    const std::string channel = GetParam().channel;
    const Lines expected = GetParam().accepted ? Lines{"messages " + channel + " Ann:hello"} : Lines{};
    EXPECT_EQ(ann.Take(), expected);
    // A refused subscribe is logged exactly once and an accepted one not at all, which tells a
    // refusal from a line that was merely lost.
    EXPECT_EQ(log.Count("subscribe from Ann refused"), GetParam().accepted ? 0 : 1);
}

// Ann is in Quiz_Spring_1, so she may use that channel and the start channel Quiz_Spring, the room
// name without its last part. The shorter Quiz and the empty name are refused.
INSTANTIATE_TEST_SUITE_P(Rooms, ChatChannels,
                         ::testing::Values(ChannelCase{"Quiz_Spring_1", true}, ChannelCase{"Quiz_Spring", true},
                                           ChannelCase{"Quiz_Spring_2", false}, ChannelCase{"Quiz_Autumn_1", false},
                                           ChannelCase{"Quiz_Autumn", false}, ChannelCase{"Quiz", false},
                                           ChannelCase{"", false}));

TEST_F(ChatService, PublishingNeedsTheChannelSubscribed) {
    ChatDevice& ann = Subscribed("Ann");
    ChatDevice& bob = Subscribed("Bob");
    // Bob stays in the room, which shows that being there is not enough to publish without a
    // subscription.
    bob.client.Unsubscribe({"Quiz_Spring_1"});
    bob.client.PublishMessage("Quiz_Spring_1", "sneaky");
    Frame();
    EXPECT_EQ(ann.Take(), Lines{});
    EXPECT_EQ(log.Count("publish from Bob refused: not subscribed to 'Quiz_Spring_1'"), 1);
}

TEST_F(ChatService, MessagesAreStrippedBoundedAndRateLimited) {
    ChatDevice& ann = Subscribed("Ann");
    // The tab, the escape character and the delete character are dropped while the printable rest
    // of the sequence stays, giving "ab[2Jc". An overlong line is cut from 600 to 500 characters
    // rather than refused, and an empty one is still relayed.
    ann.client.PublishMessage("Quiz_Spring_1", "a\tb\x1b[2Jc\x7f");
    ann.client.PublishMessage("Quiz_Spring_1", std::string(600, 'x'));
    ann.client.PublishMessage("Quiz_Spring_1", "");
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"messages Quiz_Spring_1 Ann:ab[2Jc|Ann:" + std::string(500, 'x') + "|Ann:"});
    // The three lines above already used three of the eight and the clock has not moved, so 0 to 4
    // pass and the other five are refused.
    for (int i = 0; i < 10; ++i) ann.client.PublishMessage("Quiz_Spring_1", std::to_string(i));
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"messages Quiz_Spring_1 Ann:0|Ann:1|Ann:2|Ann:3|Ann:4"}) << "a budget of 8";
    EXPECT_EQ(log.Count("publish from Ann refused: too many messages"), 5);
    // Stepping frames does not refill the budget; only the service's clock does, and two seconds
    // are enough for another line.
    now += std::chrono::seconds(2);
    ann.client.PublishMessage("Quiz_Spring_1", "later");
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"messages Quiz_Spring_1 Ann:later"});
}

TEST_F(ChatService, OneSessionPerUserAndNoneAfterTheRoomIsLeft) {
    ChatDevice& ann = Subscribed("Ann");
    // A second chat client on Ann's own device, added directly because Chatter would bring in
    // another device. Its connect ends the older session, so the count stays at one.
    ChatDevice& again = chats.emplace_back(ann.room);
    loop.onUpdate.Add([&again] { again.client.Service(); });
    again.client.Connect("quiz", "1", "Ann");
    Frames(3);
    EXPECT_EQ(ann.Take(), Lines{"disconnected"});
    EXPECT_EQ(again.Take(), Lines{"connected"});
    EXPECT_EQ(core.Chat().SessionCount(), 1u);
    ann.room.client.LeaveRoom();
    Frames(2);
    EXPECT_EQ(again.Take(), Lines{"disconnected"});
    EXPECT_EQ(core.Chat().SessionCount(), 0u);
}

TEST_F(ChatService, ASessionThatEndsIsSeenOfflineByTheOthersOnItsChannels) {
    struct Case {
        const char* ending;
        std::function<void(ChatDevice&)> end;
    } cases[] = {
        {"the client disconnects", [](ChatDevice& ann) { ann.client.Disconnect(); }},
        {"the room is left", [](ChatDevice& ann) { ann.room.client.LeaveRoom(); }},
        {"the room connection is lost", [](ChatDevice& ann) { ann.room.client.Disconnect(); }},
    };
    ChatDevice& bob = Subscribed("Bob");
    ChatDevice& cid = Subscribed("Cid", "Quiz_Spring_2");
    for (const auto& c : cases) {
        // The number of chats grows with each pass, so the names are Ann2, Ann3 and Ann4 and no
        // pass reuses the user of an earlier one.
        ChatDevice& ann = Subscribed("Ann" + std::to_string(chats.size()));
        ann.client.Subscribe({"Quiz_Spring"});  // the start channel too: Bob is told once
        Frames(2);
        c.end(ann);
        Frames(2);
        EXPECT_EQ(bob.Take(), Lines{"status " + ann.client.UserId() + " 0 Disconnected"}) << c.ending;
        EXPECT_EQ(cid.Take(), Lines{}) << c.ending;
    }
}

TEST_F(ChatService, AConnectWithoutTheRoomServiceFails) {
    ChatDevice& ann = Chatter("Ann");
    ann.room.client.Disconnect();
    Frame();
    // Connect still returns true without a room connection; the failure is told in a later frame
    // as "disconnected", and publishing then returns false.
    EXPECT_TRUE(ann.client.Connect("quiz", "1", "Ann"));
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"disconnected"});
    EXPECT_FALSE(ann.client.PublishMessage("Quiz_Spring_1", "hi"));
}

struct TokenCase {
    const char* label;
    // A plain function pointer, which lambdas without captures convert to. The token comes by
    // value, so a row changes its own copy and the good token stays intact for the checks that
    // follow.
    std::string (*tamper)(std::string token);
};

TEST(ChatTokens, OnlyAnUntouchedTokenOfThisKeyServesAndOnlyOnce) {
    net::ChatTokens tokens;
    const Clock::time_point now{std::chrono::hours(5)};
    const std::string token = tokens.Issue("abc123", now);
    EXPECT_NE(tokens.Issue("abc123", now), token) << "every token is unique";
    // Each row spoils a valid token in one way. The signature row turns a last character of 0 into
    // 1 and any other into 0, so the text is sure to change.
    const TokenCase cases[] = {
        {"another user", [](std::string t) { return t.replace(0, 6, "abc124"); }},
        {"a later expiry", [](std::string t) { return t.replace(t.find('.', t.find('.') + 1) + 1, 1, "9"); }},
        {"a flipped signature", [](std::string t) { return t.back() = t.back() == '0' ? '1' : '0', t; }},
        {"no signature", [](std::string t) { return t.substr(0, t.rfind('.')); }},
        {"empty", [](std::string) { return std::string(); }},
    };
    // Failed attempts must not use the token up: the untouched one is still redeemed further down.
    for (const TokenCase& c : cases) EXPECT_EQ(tokens.Redeem(c.tamper(token), now), std::nullopt) << c.label;
    EXPECT_EQ(tokens.Redeem(token, now + net::ChatTokens::kLifetime), std::nullopt) << "expired";
    EXPECT_EQ(net::ChatTokens().Redeem(token, now), std::nullopt) << "another key";
    EXPECT_FALSE(tokens.UseKey("short"));
    // One millisecond before expiry is the last moment that counts; at the full lifetime the token
    // was refused above.
    const Clock::time_point last = now + net::ChatTokens::kLifetime - std::chrono::milliseconds(1);
    EXPECT_EQ(tokens.Redeem(token, last), "abc123") << "a short key is refused and the old one stays";
    EXPECT_EQ(tokens.Redeem(token, last), std::nullopt) << "used";
    // Only the redeemed token is remembered, not the second one issued at the start nor the
    // refused ones.
    EXPECT_EQ(tokens.Remembered(), 1u);
    // At this moment the first token has expired, so redeeming a new one drops it from memory and
    // the count is 1 instead of 2.
    const Clock::time_point later = now + net::ChatTokens::kLifetime;
    EXPECT_EQ(tokens.Redeem(tokens.Issue("abc123", later), later), "abc123");
    EXPECT_EQ(tokens.Remembered(), 1u) << "the expired one is forgotten";
}

}  // namespace
