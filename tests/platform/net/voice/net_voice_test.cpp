// The voice service in process: who may log in and with which token, which channels a device may join, whom an
// audio frame reaches, what a text and a match notice become, and when a voice session ends.
#include "platform/net/voice/VoiceNames.h"
#include "tests/platform/net/voice/net_voice_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using nettest::Device;
using nettest::VoiceLink;
using net::msg::VoiceAudioFrame;
using net::msg::VoiceSendText;

class VoiceService : public nettest::VoiceFixture {};

// What is done to Ann's token, or to her place in the room, between asking for the token and
// logging in with it.
enum class LoginToken { Own, OtherKey, Garbage, Expired, Replayed, ConnectToken, IssuedInAnotherRoom, RoomLeft };

// One row of the login table. The outcome is the single line the link must have recorded: "in "
// and the account, or "out " and the reason.
struct LoginCase {
    const char* label;
    const char* nickName;     // Ann's nick name in the room
    const char* displayName;  // what her link logs in with
    LoginToken token;
    const char* outcome;
};

// googletest finds this by its name and argument type and prints the label for a failing case;
// without it the report would show the raw bytes of the struct.
void PrintTo(const LoginCase& c, std::ostream* out) { *out << c.label; }

class VoiceLogin : public VoiceService, public ::testing::WithParamInterface<LoginCase> {};

// Each case starts from a good token, spoils one condition, then logs in on a new link and checks
// both the answer and the number of sessions left.
TEST_P(VoiceLogin, OnlyAFreshLoginTokenOfTheDeviceInItsRoomLogsIn) {
    const LoginCase& c = GetParam();
    Device& ann = InRoom(c.nickName);
    const std::string player = net::PlayerNameOf(c.nickName);
    // The token is always asked for under the right player name, even in the case that logs in as
    // Bob. The refusal then has to come from the login and not from the token request.
    std::string token = Token(ann, "login", player);
    switch (c.token) {
        // A separate VoiceTokens object has a key of its own, so the service cannot confirm the
        // signature however the claims read.
        case LoginToken::OtherKey: token = net::VoiceTokens().Issue({{}, "user1", "Quiz_1", player}, now); break;
        case LoginToken::Garbage: token = "login.user1.00.00.1.99999999999999.00"; break;
        // The service reads the time from the fixture's clock, so moving it ages the token. At
        // exactly kLifetime the token is already expired.
        case LoginToken::Expired: now += net::VoiceTokens::kLifetime; break;
        // The first login spends the token and then logs out, so no session or account in use is
        // left that could be the reason for the second refusal.
        case LoginToken::Replayed: {
            VoiceLink& first = Open();
            Send(first, net::msg::VoiceLogin{"acc-first", player, token});
            EXPECT_EQ(first.Take(), Lines{"in acc-first"});
            Send(first, net::msg::VoiceLogout{});
            break;
        }
        case LoginToken::ConnectToken: token = Token(ann, "connect", "", "Quiz_1"); break;
        // Both cases leave the room after the token was issued and differ only in whether another
        // room is joined. The frame in between lets the leaving be handled before the join is
        // sent.
        case LoginToken::IssuedInAnotherRoom:
        case LoginToken::RoomLeft:
            ann.client.LeaveRoom();
            Frame();
            if (c.token == LoginToken::IssuedInAnotherRoom) ann.client.JoinOrCreateRoom("Quiz_2");
            Frame();
            break;
        case LoginToken::Own: break;
    }
    VoiceLink& link = Open();
    Send(link, net::msg::VoiceLogin{"acc-Ann", c.displayName, token});
    EXPECT_EQ(link.Take(), Lines{c.outcome});
    // A refused login must leave no session behind. The replay case counts 0 as well, because its
    // first session has already logged out.
    EXPECT_EQ(core.Voice().SessionCount(), std::string(c.outcome).starts_with("in ") ? 1u : 0u);
}

// The link hears the same words for a wrong key, a made-up text, an expiry, a second use and a
// wrong purpose; only a valid token gets as far as the checks of room and name.
const char* const kBadToken = "out the login token is not valid";

INSTANTIATE_TEST_SUITE_P(
    Identity, VoiceLogin,
    ::testing::Values(
        LoginCase{"own token and name", "Ann", "Ann", LoginToken::Own, "in acc-Ann"},
        LoginCase{"the player name of a room nick name", "Ann_user1", "Ann", LoginToken::Own, "in acc-Ann"},
        LoginCase{"another name than the token's", "Ann", "Bob", LoginToken::Own,
                  "out the display name is not the device's player name"},
        LoginCase{"a token signed by another key", "Ann", "Ann", LoginToken::OtherKey, kBadToken},
        LoginCase{"a made-up token", "Ann", "Ann", LoginToken::Garbage, kBadToken},
        LoginCase{"an expired token", "Ann", "Ann", LoginToken::Expired, kBadToken},
        LoginCase{"a token presented twice", "Ann", "Ann", LoginToken::Replayed, kBadToken},
        LoginCase{"a connect token", "Ann", "Ann", LoginToken::ConnectToken, kBadToken},
        LoginCase{"a token of the room before", "Ann", "Ann", LoginToken::IssuedInAnotherRoom,
                  "out the login token is of another room"},
        LoginCase{"the room left", "Ann", "Ann", LoginToken::RoomLeft, "out the device is in no room"}));

// Covers the asking side: what a device may request on its room connection, and that a refusal is
// answered with its reason instead of a token.
TEST_F(VoiceService, TokensAreGivenOnlyForTheDevicesOwnNameAndChannels) {
    Device& ann = InRoom("Ann_user1", "Quiz Fest_1");
    Device& out = Connected("Out");
    Device& nameless = InRoom("_user9", "Quiz Fest_1");
    // An empty refusal means that a token is expected. The room "Quiz Fest_1" has the channel
    // "QuizFest_1", without the space, so the room's own name is refused as a channel. "_user9"
    // leaves an empty player name, and an empty name gets no token although the two match. An
    // address ending in 300 is no IPv4 address, so its positional channel is refused.
    const struct {
        Device& device;
        const char* purpose;
        const char* name;
        const char* channel;
        const char* refusal;
    } cases[] = {
        {ann, "login", "Ann", "", ""},
        {ann, "login", "Bob", "", "the display name is not the device's player name"},
        {ann, "login", "Ann_user1", "", "the display name is not the device's player name"},
        {nameless, "login", "", "", "the display name is not the device's player name"},
        {ann, "connect", "", "QuizFest_1", ""},
        {ann, "connect", "", "Positional192.168.1.20", ""},
        {ann, "connect", "", "Quiz Fest_1", "'Quiz Fest_1' is not a voice channel of the device's room"},
        {ann, "connect", "", "Quiz_2", "'Quiz_2' is not a voice channel of the device's room"},
        {ann, "connect", "", "Positional192.168.1.300", "'Positional192.168.1.300' is not a voice channel of the device's room"},
        {ann, "connect", "", "", "'' is not a voice channel of the device's room"},
        {ann, "admin", "Ann", "", "no token is given for 'admin'"},
        {out, "login", "Out", "", "the device is in no room"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.purpose) + " " + c.name + c.channel);
        const std::string token = Token(c.device, c.purpose, c.name, c.channel);
        // Exactly one of the two has to be present: a token, or a reason for its absence.
        EXPECT_EQ(token.empty(), *c.refusal != '\0');
        EXPECT_EQ(c.device.client.LastVoiceToken().refusal, c.refusal);
        // The answer repeats the purpose and channel of the request on a refusal too, so a client
        // can tell which request it belongs to.
        EXPECT_EQ(c.device.client.LastVoiceToken().purpose, c.purpose);
        EXPECT_EQ(c.device.client.LastVoiceToken().channel, c.channel);
    }
    // This device is not connected, so the request fails at once on the client. The Token helper
    // cannot be used here, as it expects the request to be sent and answered.
    Device& offline = AddDevice("Off");
    EXPECT_FALSE(offline.client.RequestVoiceToken("login", "Off", ""));
}

// Sends five joins that must fail, each for one cause, then shows that an unspent token works and
// that the same token does not work again.
TEST_F(VoiceService, AJoinNeedsAConnectTokenForThatChannelOfTheDevicesRoom) {
    Device& ann = InRoom("Ann");
    Device& bob = InRoom("Bob", "Quiz_2");
    VoiceLink& link = LoggedIn(ann, "Ann");
    // Three tokens that are all genuine: one issued to another device, one for another channel of
    // Ann's, and one that fits and is kept aside for later.
    const std::string forBob = Token(bob, "connect", "", "Quiz_2");
    const std::string forOtherChannel = Token(ann, "connect", "", "Positional10.0.0.1");
    const std::string own = Token(ann, "connect", "", "Quiz_1");
    Send(link, net::msg::VoiceJoin{"Quiz_2", 0, true, true, true, forBob});
    Send(link, net::msg::VoiceJoin{"Quiz_1", 0, true, true, true, forOtherChannel});
    Send(link, net::msg::VoiceJoin{"Quiz_1", 0, true, true, true, "connect.user1.00.00.1.9.00"});
    // These two joins carry new, fitting tokens, so the refusals can only come from the request
    // itself: neither audio nor text wanted, or a channel type that is not known.
    Send(link, net::msg::VoiceJoin{"Quiz_1", 0, false, false, true, Token(ann, "connect", "", "Quiz_1")});
    Send(link, net::msg::VoiceJoin{"Quiz_1", 5, true, true, true, Token(ann, "connect", "", "Quiz_1")});
    const std::string refused = "state Quiz_1 a0 t0 x0 error: ";
    EXPECT_EQ(link.Take(), (Lines{"state Quiz_2 a0 t0 x0 error: the connect token is not valid",
                                  refused + "the connect token is not valid", refused + "the connect token is not valid",
                                  refused + "a channel is joined with text, audio or both",
                                  refused + "unknown channel type 5"}));
    // The failed joins before this used other tokens, so this one is still unspent.
    Send(link, net::msg::VoiceJoin{"Quiz_1", 0, true, true, true, own});
    EXPECT_EQ(link.Take(), (Lines{"state Quiz_1 a1 t1 x1", "added Quiz_1 Ann a1"}));
    Send(link, net::msg::VoiceLeave{"Quiz_1"});
    link.Take();
    // Ann has left the channel by now, so the spent token is the only thing that stands in the
    // way.
    Send(link, net::msg::VoiceJoin{"Quiz_1", 0, true, true, true, own});
    EXPECT_EQ(link.Take(), Lines{refused + "the connect token is not valid"}) << "a token serves once";
}

// Follows Bob through a channel in which Ann already is, checking at each step what he is told and
// what she is told.
TEST_F(VoiceService, ParticipantsAreToldOnJoinAudioChangeAndLeave) {
    VoiceLink& ann = Member("Ann");
    Device& bobDevice = InRoom("Bob", "Quiz_Spring_1");
    VoiceLink& bob = LoggedIn(bobDevice, "Bob");
    Send(bob, JoinOf(bobDevice, "Quiz_Spring_1", false, true, false));
    // The joiner first gets his own state, then one line for each participant, himself included.
    // The order is part of what is checked, since the recorded lines are compared as a list.
    EXPECT_EQ(bob.Take(), (Lines{"state Quiz_Spring_1 a0 t1 x0", "added Quiz_Spring_1 Ann a1", "added Quiz_Spring_1 Bob a0"}));
    EXPECT_EQ(ann.Take(), Lines{"added Quiz_Spring_1 Bob a0"});
    Send(bob, net::msg::VoiceSetAudio{"Quiz_Spring_1", true, true});
    EXPECT_EQ(bob.Take(), (Lines{"state Quiz_Spring_1 a1 t1 x1", "added Quiz_Spring_1 Bob a1"}));
    EXPECT_EQ(ann.Take(), Lines{"added Quiz_Spring_1 Bob a1"}) << "an update of Bob's audio flag";
    Send(bob, net::msg::VoiceSetAudio{"Quiz_Spring_1", true, false});
    EXPECT_EQ(bob.Take(), Lines{"state Quiz_Spring_1 a1 t1 x0"});
    EXPECT_EQ(ann.Take(), Lines{}) << "the transmit choice is Bob's own";
    // A change for a channel that was never joined is answered with a state that has everything
    // off and an error, and creates no membership.
    Send(bob, net::msg::VoiceSetAudio{"Positional10.0.0.1", true, true});
    EXPECT_EQ(bob.Take(), Lines{"state Positional10.0.0.1 a0 t0 x0 error: not a member of 'Positional10.0.0.1'"});
    Send(bob, net::msg::VoiceLeave{"Quiz_Spring_1"});
    // On leaving, the removal comes before the final state, and Bob gets both. Ann gets the
    // removal alone, because a state concerns only the link it is sent to.
    EXPECT_EQ(bob.Take(), (Lines{"removed Quiz_Spring_1 acc-Bob", "state Quiz_Spring_1 a0 t0 x0"}));
    EXPECT_EQ(ann.Take(), Lines{"removed Quiz_Spring_1 acc-Bob"});
    Send(ann, net::msg::VoiceSetAudio{"Quiz_Spring_1", false, false});
    EXPECT_EQ(ann.Take(), (Lines{"state Quiz_Spring_1 a0 t1 x0", "added Quiz_Spring_1 Ann a0"})) << "her text stays";
}

// Sets up listeners that differ in audio, transmitting and channel, then sends one good frame and
// several that must reach nobody.
TEST_F(VoiceService, AFrameReachesTheOtherListenersOfItsChannelOnly) {
    VoiceLink& ann = Member("Ann");
    VoiceLink& bob = Member("Bob", "Quiz_Spring_1", true, true, false);
    VoiceLink& cid = Member("Cid");
    VoiceLink& eve = Member("Eve", "Quiz_Spring_1", false, true, false);
    VoiceLink& dan = Member("Dan", "Quiz Spring_1");  // another room whose channel has the same name
    VoiceLink& fay = Member("Fay", "Quiz_Spring_1", true, true, true, "Positional10.0.0.1");
    Send(ann, VoiceAudioFrame{"Quiz_Spring_1", 7, "AAAA"});
    const Lines heard{"audio Quiz_Spring_1 acc-Ann 7 AAAA"};
    EXPECT_EQ(bob.Take(), heard);
    EXPECT_EQ(cid.Take(), heard);
    // The sender does not hear herself, and Eve is in the channel with text only.
    for (VoiceLink* silent : {&ann, &eve, &dan, &fay}) EXPECT_EQ(silent->Take(), Lines{});
    Send(bob, VoiceAudioFrame{"Quiz_Spring_1", 1, "BBBB"});   // not transmitting
    Send(eve, VoiceAudioFrame{"Quiz_Spring_1", 1, "EEEE"});   // no audio
    Send(fay, VoiceAudioFrame{"Quiz_Spring_1", 1, "FFFF"});   // not a member
    // An empty frame and one of 2001 characters. Cid is otherwise allowed to transmit, so the data
    // alone is the cause of both drops.
    Send(cid, VoiceAudioFrame{"Quiz_Spring_1", 1, ""});
    Send(cid, VoiceAudioFrame{"Quiz_Spring_1", 2, std::string(2001, 'C')});
    // A dropped frame brings no answer to its sender either; the drops show only in the log.
    for (VoiceLink& link : links) EXPECT_EQ(link.Take(), Lines{});
    EXPECT_EQ(log.Count("frames from Bob dropped: it does not transmit into 'Quiz_Spring_1'"), 1);
    EXPECT_EQ(log.Count("frames from Cid dropped: a frame of 0 bytes"), 1) << "a run of drops is logged once";
    // Turning audio off takes effect before the next frame is passed on, so Bob hears of the
    // change but not of frame 8, while Cid gets both in that order.
    Send(bob, net::msg::VoiceSetAudio{"Quiz_Spring_1", false, false});
    Send(ann, VoiceAudioFrame{"Quiz_Spring_1", 8, "AAAA"});
    EXPECT_EQ(bob.Take(), (Lines{"state Quiz_Spring_1 a0 t1 x0", "added Quiz_Spring_1 Bob a0"}))
        << "no frame once Bob's audio is off";
    EXPECT_EQ(cid.Take(), (Lines{"added Quiz_Spring_1 Bob a0", "audio Quiz_Spring_1 acc-Ann 8 AAAA"}));
}

// The clock moves only where the test moves it, so the numbers that pass are exact and do not
// depend on the speed of the machine.
TEST_F(VoiceService, FramesAreBoundedInRate) {
    VoiceLink& ann = Member("Ann");
    VoiceLink& bob = Member("Bob");
    // All 30 arrive at the same instant: 25 pass and 5 are dropped, with a single log line for the
    // run.
    for (uint32_t i = 0; i < 30; ++i) Send(ann, VoiceAudioFrame{"Quiz_Spring_1", i, "AAAA"});
    EXPECT_EQ(bob.Take().size(), 25u) << "a burst of 25";
    EXPECT_EQ(log.Count("frames from Ann dropped: too many frames"), 1);
    // The burst is used up, so each frame here lives on what the 20 ms before it give back. One
    // frame every 20 ms is 50 a second, and all of them pass.
    for (uint32_t i = 0; i < 50; ++i) {
        now += std::chrono::milliseconds(20);
        Send(ann, VoiceAudioFrame{"Quiz_Spring_1", i, "AAAA"});
    }
    EXPECT_EQ(bob.Take().size(), 50u) << "fifty a second pass";
    // The logout line counts every frame that reached the service, the dropped ones too.
    core.Voice().Close(ann.id);
    // Ann's line says 80 because 30 and 50 frames were sent, though only 75 were passed on. Bob's
    // says 0, as frames he heard do not count. The fixture closes both links once more when it is
    // destroyed.
    core.Voice().Close(bob.id);
    EXPECT_TRUE(log.Contains("Ann (acc-Ann) logged out after 80 audio frames"));
    EXPECT_TRUE(log.Contains("Bob (acc-Bob) logged out after 0 audio frames"));
}

// Ann sends and reads her own texts back, as the sender of a text gets it like any other member
// with text.
TEST_F(VoiceService, TextsAreCleanAndBoundedAndANoticeIsTheCoresOwn) {
    VoiceLink& ann = Member("Ann");
    VoiceLink& bob = Member("Bob", "Quiz_Spring_1", true, false, false);
    // Tab and escape are removed but the printable rest stays, so "a\tb\x1b[2Jc" becomes "ab[2Jc".
    // A typed text that looks like a notice passes as plain text, without the status and address
    // in brackets that mark a real one. For a real notice the service writes the text itself and
    // discards the one sent. A status and an address are accepted only together.
    const struct {
        VoiceSendText sent;
        const char* seen;
    } cases[] = {
        {{"Quiz_Spring_1", "a\tb\x1b[2Jc", "", ""}, "text Quiz_Spring_1 Ann: ab[2Jc"},
        {{"Quiz_Spring_1", "<Open>x:1.2.3.4", "", ""}, "text Quiz_Spring_1 Ann: <Open>x:1.2.3.4"},
        {{"Quiz_Spring_1", "ignored", "Open", "192.168.1.20"},
         "text Quiz_Spring_1 Ann: <Open>Ann:192.168.1.20 [Open 192.168.1.20]"},
        {{"Quiz_Spring_1", "", "Closed", "10.0.0.1"}, "text Quiz_Spring_1 Ann: <Closed>Ann:10.0.0.1 [Closed 10.0.0.1]"},
        {{"Quiz_Spring_1", "", "Open", "10.0.0.1:7777"},
         "refused text: a match notice needs the status Open or Closed and an IPv4 address"},
        {{"Quiz_Spring_1", "", "Open", ""}, "refused text: a match notice needs the status Open or Closed and an IPv4 address"},
        {{"Quiz_Spring_1", "", "Started", "10.0.0.1"},
         "refused text: a match notice needs the status Open or Closed and an IPv4 address"},
        {{"Quiz_Spring_1", "hi", "", "10.0.0.1"}, "refused text: a match notice needs the status Open or Closed and an IPv4 address"},
        {{"Quiz_Spring_1", "\x01", "", ""}, "refused text: an empty text"},
        {{"Quiz_Spring_2", "hi", "", ""}, "refused text: the text of 'Quiz_Spring_2' is not connected"},
    };
    for (const auto& c : cases) {
        Send(ann, c.sent);
        EXPECT_EQ(ann.Take(), Lines{c.seen}) << c.sent.text;
        // Gives the text budget time to refill, so that no case is refused for its rate.
        now += std::chrono::seconds(1);
    }
    EXPECT_EQ(bob.Take(), Lines{}) << "Bob's text is not connected";
    // A text that is too long is cut to 500 characters and still delivered, not refused.
    Send(ann, VoiceSendText{"Quiz_Spring_1", std::string(600, 'x'), "", ""});
    EXPECT_EQ(ann.Take(), Lines{"text Quiz_Spring_1 Ann: " + std::string(500, 'x')});
    Send(bob, VoiceSendText{"Quiz_Spring_1", "hi", "", ""});
    EXPECT_EQ(bob.Take(), Lines{"refused text: the text of 'Quiz_Spring_1' is not connected"});
    // The clock stands still from the long text on, which took 1 of the 8. Seven of these ten pass
    // and three are refused; Bob's refused text did not count against Ann.
    for (int i = 0; i < 10; ++i) Send(ann, VoiceSendText{"Quiz_Spring_1", "spam", "", ""});
    const Lines seen = ann.Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "refused text: too many texts"), 3) << "a budget of 8";
}

// Goes through the ways a session gives way: to a newer login of the same device, to leaving the
// room, and to a logout.
TEST_F(VoiceService, OneLoginPerRoomConnectionAndNoneAfterTheRoomIsLeft) {
    VoiceLink& ann = Member("Ann");
    VoiceLink& bob = Member("Bob");
    // The same device logs in with the same account on a second link. The newer login wins, the
    // older link is told why, and its channel membership ends with it.
    VoiceLink& again = LoggedIn(*devicesByName["Ann"], "Ann", "acc-Ann");
    EXPECT_EQ(ann.Take(), Lines{"out replaced by a newer login"});
    EXPECT_EQ(bob.Take(), Lines{"removed Quiz_Spring_1 acc-Ann"}) << "no ghost stays in the channel";
    // The account belongs to Bob's session on another device, so here the newcomer is refused and
    // both existing sessions stay, which gives the count of 2 below.
    VoiceLink& taken = Open();
    Send(taken, net::msg::VoiceLogin{"acc-Bob", "Ann", Token(*devicesByName["Ann"], "login", "Ann")});
    EXPECT_EQ(taken.Take(), Lines{"out the account name is in use"});
    // The new session starts in no channel and does not inherit the old one's, so this is refused;
    // the answer is read further down, together with the logout.
    Send(again, net::msg::VoiceSendText{"Quiz_Spring_1", "hi", "", ""});
    EXPECT_EQ(core.Voice().SessionCount(), 2u);
    devicesByName["Bob"]->client.LeaveRoom();
    Frame();
    EXPECT_EQ(bob.Take(), Lines{"out the room was left"});
    EXPECT_EQ(core.Voice().SessionCount(), 1u);
    // Bob's link was closed when he left the room. A late message on it is only logged and gets no
    // second answer.
    Send(bob, net::msg::VoiceLogout{});
    EXPECT_EQ(log.Count("a message on closed link"), 1);
    Send(again, net::msg::VoiceLogout{});
    EXPECT_EQ(again.Take(), (Lines{"refused text: the text of 'Quiz_Spring_1' is not connected", "out logged out"}));
    EXPECT_EQ(core.Voice().SessionCount(), 0u);
}

// Here the connection itself ends without the room being left first. The result has to be the same
// as for leaving: Ann's link is told, the channel loses her, and Bob's session goes on.
TEST_F(VoiceService, ALostRoomConnectionEndsTheVoiceSession) {
    VoiceLink& ann = Member("Ann");
    VoiceLink& bob = Member("Bob");
    devicesByName["Ann"]->client.Disconnect();
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"out the room was left"});
    EXPECT_EQ(bob.Take(), Lines{"removed Quiz_Spring_1 acc-Ann"});
    EXPECT_EQ(core.Voice().SessionCount(), 1u);
}

// Even a logout is ignored on a link that has not logged in: both messages are logged and neither
// is answered.
TEST_F(VoiceService, NothingButALoginIsTakenBeforeTheLogin) {
    VoiceLink& link = Open();
    Send(link, VoiceAudioFrame{"Quiz_1", 1, "AAAA"});
    Send(link, net::msg::VoiceLogout{});
    EXPECT_EQ(link.Take(), Lines{});
    EXPECT_EQ(log.Count("a message before the login"), 2);
    core.Voice().Close(link.id);
    // Closing a link a second time must do no harm; the fixture's destructor closes it yet again.
    core.Voice().Close(link.id);
}

// Tests the tokens without a service around them, with times passed in by hand, so expiry is
// checked to the second.
TEST(VoiceTokens, ATokenServesOnceWithinItsLifetime) {
    net::VoiceTokens tokens;
    const net::VoiceTokens::Clock::time_point now{std::chrono::hours(5)};
    // Token texts separate their parts with dots, so claims that contain dots and a bar check that
    // such characters come back unchanged.
    const net::VoiceTokens::Claims claims{net::VoiceTokens::Purpose::Connect, "u1", "Quiz.Fest_1", "a.b|c"};
    const std::string token = tokens.Issue(claims, now);
    EXPECT_NE(tokens.Issue(claims, now), token) << "every token is unique";
    // The failed attempts here, with a changed token and past its time, must not spend the token,
    // or the redeeming at 89 seconds would fail.
    EXPECT_EQ(tokens.Redeem(token + "0", now), std::nullopt);
    EXPECT_EQ(tokens.Redeem(token, now + net::VoiceTokens::kLifetime), std::nullopt) << "expired";
    EXPECT_EQ(tokens.Redeem(token, now + std::chrono::seconds(89)), claims);
    EXPECT_EQ(tokens.Redeem(token, now + std::chrono::seconds(89)), std::nullopt) << "used";
    // Each VoiceTokens object accepts only what it issued itself, so a token does not outlive the
    // object that made it.
    EXPECT_EQ(net::VoiceTokens().Redeem(tokens.Issue(claims, now), now), std::nullopt) << "another key";
    tokens.UseLifetime(std::chrono::seconds(2));
    const std::string shortLived = tokens.Issue(claims, now);
    // The end is exclusive: a token of 2 seconds is refused at exactly 2 seconds.
    EXPECT_EQ(tokens.Redeem(shortLived, now + std::chrono::seconds(2)), std::nullopt);
    tokens.UseLifetime(std::chrono::hours(1));
    // UseLifetime can shorten the lifetime but not stretch it: an hour was asked for, yet the
    // token is refused once kLifetime has passed.
    EXPECT_EQ(tokens.Redeem(tokens.Issue(claims, now), now + net::VoiceTokens::kLifetime), std::nullopt)
        << "never longer than 90 s";
}

}  // namespace
