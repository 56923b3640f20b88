// The voice client on the in-process voice service: logging in with a token from the room connection, joining the
// room's channel, participants, text lines and match notices, audio on and off, leaving, logging out, and what
// ends a login.
#include "tests/platform/net/voice/net_voice_client_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using net::voice::ConnectionState;
using net::voice::LoginState;
using nettest::VoiceClientDevice;

// Inside this namespace the plain name VoiceClient means this fixture, so the client under test
// has to be written net::VoiceClient.
class VoiceClient : public nettest::VoiceClientFixture {};

TEST_F(VoiceClient, LogsInAndJoinsTheRoomChannelWithTextAndAudio) {
    VoiceClientDevice& bob = InChannel("Bob");
    // Ann is taken through the steps one by one, since InChannel would discard the very lines that
    // are compared here, both hers and Bob's.
    VoiceClientDevice& ann = Voice("Ann");
    BeginLogin(ann);
    // The state changes as soon as the login is asked for, while listeners hear of it only in a
    // later Service call. Code that reads State() can therefore be ahead of code that listens.
    EXPECT_EQ(ann.login->State(), LoginState::LoggingIn);
    EXPECT_EQ(ann.Take(), Lines{}) << "notifications wait for Service()";
    Frames(3);
    EXPECT_EQ(ann.Take(), (Lines{"login LoggingIn", "login LoggedIn", "done login"}));
    BeginConnect(ann, "Quiz_1");
    Frames(3);
    // The completion comes before the participants, so a caller told "done connect" cannot yet
    // count on a filled list. Ann is a participant of her own channel as well.
    EXPECT_EQ(ann.Take(), (Lines{"audio Connecting", "text Connecting", "audio Connected", "text Connected",
                                 "done connect", "added Bob", "added Ann"}));
    EXPECT_EQ(bob.Take(), Lines{"added Ann"});
    EXPECT_TRUE(ann.channel->IsTransmitting());
    const auto& participants = ann.channel->Participants();
    ASSERT_EQ(participants.size(), 2u);
    // Participants are keyed by account name, not by display name. The fixture makes a new account
    // for each login, so the key has to be read from the login session.
    EXPECT_TRUE(participants.at(ann.login->Account().AccountName()).isSelf);
    EXPECT_FALSE(participants.at(bob.login->Account().AccountName()).isSelf);
    EXPECT_TRUE(participants.at(bob.login->Account().AccountName()).inAudio);
}

TEST_F(VoiceClient, TextLinesReachTheChannelWithTheirSenderAndCompleteOnTheirEcho) {
    VoiceClientDevice& ann = InChannel("Ann");
    VoiceClientDevice& bob = InChannel("Bob");
    VoiceClientDevice& cid = InChannel("Cid", "Quiz_2");
    TakeAll();
    ann.channel->BeginSendText("hi {there}", ann.Record("send"));
    Frame();
    // The sender gets its own line back through the channel, told just after the completion and
    // marked fromSelf in its log. Cid, in another room, hears nothing.
    EXPECT_EQ(ann.Take(), (Lines{"done send", "line Ann: hi {there}"}));
    EXPECT_EQ(bob.Take(), Lines{"line Ann: hi {there}"});
    EXPECT_EQ(cid.Take(), Lines{});
    ASSERT_EQ(bob.channel->MessageLog().size(), 1u);
    EXPECT_FALSE(bob.channel->MessageLog().front().fromSelf);
    EXPECT_TRUE(ann.channel->MessageLog().front().fromSelf);
    ann.channel->BeginSendText("", ann.Record("send"));
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"failed send: an empty text"});
}

TEST_F(VoiceClient, OnlyANoticeSentAsOneCarriesItsStatusAndAddress) {
    VoiceClientDevice& ann = InChannel("Ann");
    VoiceClientDevice& bob = InChannel("Bob");
    TakeAll();
    ann.channel->BeginSendMatchNotice({net::voice::MatchNoticeStatus::Open, "10.0.0.7"}, "<Open>Ann:10.0.0.7",
                                      ann.Record("notice"));
    // Text that merely looks like a notice stays a plain line, because status and address travel
    // apart from the text and are not parsed out of it.
    ann.channel->BeginSendText("<Open>x:1.2.3.4", ann.Record("send"));
    // "1.2.3" has three parts and so is no IPv4 address. The notice fails before it is sent: Bob
    // sees nothing of it, and Ann's failure comes last, in the order of her requests.
    ann.channel->BeginSendMatchNotice({net::voice::MatchNoticeStatus::Open, "1.2.3"}, "", ann.Record("notice"));
    Frame();
    EXPECT_EQ(bob.Take(), (Lines{"notice Open Ann 10.0.0.7: <Open>Ann:10.0.0.7", "line Ann: <Open>x:1.2.3.4"}));
    EXPECT_EQ(ann.Take(),
              (Lines{"done notice", "notice Open Ann 10.0.0.7: <Open>Ann:10.0.0.7", "done send",
                     "line Ann: <Open>x:1.2.3.4",
                     "failed notice: a match notice needs the status Open or Closed and an IPv4 address"}));
}

TEST_F(VoiceClient, TheMessageLogKeepsTheNewestLines) {
    // All lines are sent within one frame, so the text budget is raised first. Lines refused for
    // lack of budget would never reach the log.
    core.Voice().Configure({.textBurst = 1000});
    VoiceClientDevice& ann = InChannel("Ann");
    const size_t bound = net::voice::ChannelSession::kMaxMessageLog;
    // The lines are numbered from 0, so with five more than the log holds, "0" to "4" drop out and
    // "5" is the oldest left. A null completion is allowed.
    for (size_t i = 0; i < bound + 5; ++i) ann.channel->BeginSendText(std::to_string(i), nullptr);
    Frame();
    const auto& log = ann.channel->MessageLog();
    ASSERT_EQ(log.size(), bound);
    EXPECT_EQ(log.front().text, "5");
    EXPECT_EQ(log.back().text, std::to_string(bound + 4));
}

TEST_F(VoiceClient, RequestsOutsideAConnectedChannelFailWithoutReachingTheService) {
    VoiceClientDevice& ann = Voice("Ann");
    BeginLogin(ann);
    // The login has only been started at this point, so the connect is refused. It is not kept for
    // later either: the channel is still disconnected after the login succeeds.
    BeginConnect(ann, "Quiz_1");
    ann.channel->BeginSendText("early", ann.Record("send"));
    ann.channel->BeginSetAudioConnected(true, ann.Record("audio"));
    Frames(3);
    EXPECT_EQ(ann.Take(), (Lines{"login LoggingIn", "failed connect: not logged in",
                                 "failed send: the channel's text is not connected",
                                 "failed audio: the channel is not connected", "login LoggedIn", "done login"}));
    EXPECT_EQ(ann.channel->AudioState(), ConnectionState::Disconnected);
}

TEST_F(VoiceClient, AudioTurnsOffAndOnWhileTheTextStays) {
    VoiceClientDevice& ann = InChannel("Ann");
    VoiceClientDevice& bob = InChannel("Bob");
    TakeAll();
    ann.channel->BeginSetAudioConnected(false, ann.Record("audio off"));
    Frame();
    EXPECT_EQ(ann.Take(), (Lines{"audio Disconnecting", "audio Disconnected", "done audio off"}));
    // Ann is still listed for Bob, or at() would throw. Only her inAudio flag changes, as her text
    // stays connected.
    EXPECT_FALSE(bob.channel->Participants().at(ann.login->Account().AccountName()).inAudio);
    EXPECT_EQ(ann.channel->TextState(), ConnectionState::Connected);
    ann.channel->BeginSetAudioConnected(true, ann.Record("audio on"));
    // Transmission is asked for while the audio is still connecting. It is checked only after the
    // frame that completes the connection.
    ann.channel->SetTransmission();
    Frame();
    EXPECT_EQ(ann.Take(), (Lines{"audio Connecting", "audio Connected", "done audio on"}));
    EXPECT_TRUE(ann.channel->IsTransmitting());
    EXPECT_TRUE(bob.channel->Participants().at(ann.login->Account().AccountName()).inAudio);
}

TEST_F(VoiceClient, ADisconnectLeavesTheChannelAndTellsTheOthers) {
    VoiceClientDevice& ann = InChannel("Ann");
    VoiceClientDevice& bob = InChannel("Bob");
    TakeAll();
    ann.channel->Disconnect();
    Frame();
    // Participants, Ann herself included, are removed before either state is told as Disconnected.
    // A listener that sees "Disconnected" finds them already gone.
    EXPECT_EQ(ann.Take(), (Lines{"audio Disconnecting", "text Disconnecting", "removing Ann", "removing Bob",
                                 "audio Disconnected", "text Disconnected"}));
    EXPECT_EQ(bob.Take(), Lines{"removing Ann"});
    EXPECT_TRUE(ann.channel->Participants().empty());
    // The session object outlives the connection, and a request on it fails with a reason.
    ann.channel->BeginSendText("gone", ann.Record("send"));
    Frame();
    EXPECT_EQ(ann.Take(), Lines{"failed send: the channel's text is not connected"});
}

struct ChannelCase {
    const char* name;
    net::voice::ChannelType type;
    bool accepted;
};

// GoogleTest finds this overload by the argument's type. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const ChannelCase& c, std::ostream* out) { *out << '"' << c.name << '"'; }

class VoiceChannels : public VoiceClient, public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(VoiceChannels, OnlyTheRoomsOwnChannelOrAPositionalOneIsJoined) {
    const ChannelCase& c = GetParam();
    // Cid makes Quiz_2 a channel in use, so the row that names it is refused although the channel
    // exists.
    InChannel("Cid", "Quiz_2");
    VoiceClientDevice& ann = Voice("Ann");
    BeginLogin(ann);
    Frames(3);
    ann.Take();
    ann.channel = ann.login->GetChannelSession({"quiz", c.name, "voice.test", c.type});
    ann.channel->BeginConnect(false, true, net::voice::TransmitPolicy::No, ann.Record("connect"));
    Frames(3);
    const Lines seen = ann.Take();
    ASSERT_FALSE(seen.empty());
    // Only the failure's prefix is looked for, because an accepted connect need not end with its
    // completion: participants are told after it.
    EXPECT_EQ(seen.back().starts_with("failed connect: "), !c.accepted) << seen.back();
    EXPECT_EQ(ann.channel->TextState(), c.accepted ? ConnectionState::Connected : ConnectionState::Disconnected);
    EXPECT_EQ(ann.channel->Participants().size(), c.accepted ? 1u : 0u) << "Cid's channel is not Ann's";
}

// Ann is in the room Quiz_1. "Quiz" is refused although the room's name starts with it, so the
// whole name must match, and "Positional10.0.0" is refused because its address lacks the fourth
// part.
INSTANTIATE_TEST_SUITE_P(
    Names, VoiceChannels,
    ::testing::Values(ChannelCase{"Quiz_1", net::voice::ChannelType::NonPositional, true},
                      ChannelCase{"Positional10.0.0.7", net::voice::ChannelType::Positional, true},
                      ChannelCase{"Quiz_2", net::voice::ChannelType::NonPositional, false},
                      ChannelCase{"Quiz", net::voice::ChannelType::NonPositional, false},
                      ChannelCase{"Positional10.0.0", net::voice::ChannelType::Positional, false}));

TEST_F(VoiceClient, LogoutEndsTheChannelsAndTheSession) {
    VoiceClientDevice& ann = InChannel("Ann");
    VoiceClientDevice& bob = InChannel("Bob");
    TakeAll();
    ann.login->Logout();
    // The second logout adds nothing: the list below has a single "login LoggingOut".
    ann.login->Logout();
    Frames(2);
    EXPECT_EQ(ann.Take(), (Lines{"login LoggingOut", "removing Bob", "removing Ann", "audio Disconnected",
                                 "text Disconnected", "login LoggedOut"}));
    EXPECT_EQ(bob.Take(), Lines{"removing Ann"});
    // The session that remains is Bob's.
    EXPECT_EQ(core.Voice().SessionCount(), 1u);
}

TEST_F(VoiceClient, ALogoutWhileTheTokenIsAwaitedEndsTheLoginAtOnce) {
    VoiceClientDevice& ann = Voice("Ann");
    BeginLogin(ann);
    // Comes before any frame has run, so the token is still on its way. The three frames after it
    // leave time for a late answer, which must not open a session: the count stays 0.
    ann.login->Logout();
    Frames(3);
    EXPECT_EQ(ann.Take(), (Lines{"login LoggingOut", "failed login: logged out before the login ended",
                                 "login LoggedOut"}));
    EXPECT_EQ(core.Voice().SessionCount(), 0u);
}

TEST_F(VoiceClient, ANewerLoginOnTheDeviceEndsTheOlder) {
    VoiceClientDevice& ann = InChannel("Ann");
    // BeginLogin replaces the device's session pointer, so the older session is held here to read
    // its state afterwards. Both sessions write to the same list, and its last line belongs to the
    // newer login.
    const std::shared_ptr<net::voice::LoginSession> older = ann.login;
    BeginLogin(ann);
    Frames(3);
    const Lines seen = ann.Take();
    EXPECT_EQ(older->State(), LoginState::LoggedOut);
    EXPECT_EQ(ann.login->State(), LoginState::LoggedIn);
    EXPECT_EQ(seen.back(), "done login") << testing::PrintToString(seen);
    EXPECT_EQ(core.Voice().SessionCount(), 1u);
}

// The flags break different steps. After leaving the room the device can still ask for a token but
// is refused one, while after a disconnect there is no room service to ask, hence the different
// failure texts.
struct LoginFailureCase {
    const char* label;
    const char* displayName;  // empty: the player name
    bool roomLeft;
    bool roomDisconnected;
    const char* failure;
};

void PrintTo(const LoginFailureCase& c, std::ostream* out) { *out << c.label; }

class VoiceLoginFailure : public VoiceClient, public ::testing::WithParamInterface<LoginFailureCase> {};

TEST_P(VoiceLoginFailure, LeavesTheSessionLoggedOut) {
    const LoginFailureCase& c = GetParam();
    VoiceClientDevice& ann = Voice("Ann");
    if (c.roomLeft) ann.room.client.LeaveRoom();
    if (c.roomDisconnected) ann.room.client.Disconnect();
    // Lets the leave or the disconnect take effect before the login asks for its token.
    Frame();
    BeginLogin(ann, c.displayName);
    Frames(3);
    const Lines seen = ann.Take();
    EXPECT_EQ(ann.login->State(), LoginState::LoggedOut);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "login LoggedOut");
    // The failed completion is told before the final state change, so it is searched for in the
    // whole list instead of being expected at the end.
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::string("failed login: ") + c.failure), seen.end())
        << testing::PrintToString(seen);
}

INSTANTIATE_TEST_SUITE_P(
    Identity, VoiceLoginFailure,
    ::testing::Values(
        LoginFailureCase{"another player's name", "Bob", false, false,
                         "the voice token was refused: the display name is not the device's player name"},
        LoginFailureCase{"outside a room", "", true, false, "the voice token was refused: the device is in no room"},
        LoginFailureCase{"without the room service", "", false, true, "the room service is not connected"}));

TEST_F(VoiceClient, LeavingTheRoomEndsTheVoiceSession) {
    VoiceClientDevice& ann = InChannel("Ann");
    ann.room.client.LeaveRoom();
    // Ann never calls Logout here. Losing her place in the room is enough to end her login and,
    // with it, the channel's audio.
    Frames(2);
    const Lines seen = ann.Take();
    EXPECT_EQ(ann.login->State(), LoginState::LoggedOut);
    EXPECT_EQ(seen.back(), "login LoggedOut");
    EXPECT_EQ(ann.channel->AudioState(), ConnectionState::Disconnected);
}

TEST_F(VoiceClient, AnUninitialisedClientFailsWhatItIsAskedAtOnce) {
    VoiceClientDevice& ann = InChannel("Ann");
    VoiceClientDevice& bob = InChannel("Bob");
    TakeAll();
    // The microphone is opened first, so that finding it muted below shows that Uninitialize mutes
    // it again.
    ann.client.AudioInputDevices().SetMuted(false);
    ann.client.Uninitialize();
    ann.client.Uninitialize();
    EXPECT_FALSE(ann.client.IsInitialized());
    EXPECT_TRUE(ann.client.AudioInputDevices().Muted());
    EXPECT_EQ(ann.login->State(), LoginState::LoggedOut);
    ann.channel->BeginSendText("late", ann.Record("send"));
    ann.login->BeginLogin(ann.Record("login"));
    // No frame has run since the calls, so these failures arrive directly and do not wait for
    // Service. The list has no state lines either: the login went to LoggedOut without telling its
    // listeners.
    EXPECT_EQ(ann.Take(), (Lines{"failed send: the channel's text is not connected",
                                 "failed login: the voice client is not initialised"}));
    Frame();
    EXPECT_EQ(bob.Take(), Lines{"removing Ann"});
    EXPECT_EQ(core.Voice().SessionCount(), 1u);
    // The same client can be used again after Initialize, here with a new login session.
    ann.client.Initialize();
    BeginLogin(ann);
    Frames(3);
    EXPECT_EQ(ann.login->State(), LoginState::LoggedIn);
}

TEST_F(VoiceClient, DevicesStartMutedAndTellOnlyRealChanges) {
    VoiceClientDevice& ann = Voice("Ann");
    EXPECT_TRUE(ann.client.AudioInputDevices().Muted());
    EXPECT_TRUE(ann.client.AudioOutputDevices().Muted());
    Lines told;
    ann.client.AudioInputDevices().mutedChanged.Add([&](bool muted) { told.push_back(muted ? "muted" : "open"); });
    ann.client.AudioInputDevices().SetMuted(true);
    ann.client.AudioInputDevices().SetMuted(false);
    ann.client.AudioInputDevices().SetMuted(false);
    ann.client.AudioInputDevices().SetMuted(true);
    // Four calls make two real changes: muting a muted device or opening an open one tells
    // nothing. The listener runs within SetMuted, as no frame is stepped here.
    EXPECT_EQ(told, (Lines{"open", "muted"}));
}

TEST_F(VoiceClient, AListenerMayDropTheClientWhileItIsTold) {
    nettest::Device& room = InRoom("Ann");
    // The client is owned by this test and not by the fixture's list, so that a listener can
    // destroy it.
    auto client = std::make_unique<net::VoiceClient>(room.client, nullptr);
    const auto serviced = loop.onUpdate.Add([&client] {
        // The update listener stays registered after the client is gone, so the later frames meet
        // a null pointer here.
        if (client) client->Service();
    });
    // Holding the session separately keeps it alive after the client, so its state can still be
    // read at the end.
    const std::shared_ptr<net::voice::LoginSession> login =
        client->GetLoginSession({"quiz", "g1", "voice.test", "Ann"});
    login->propertyChanged.Add([&](const std::string&) {
        // This runs inside the client's own Service call and destroys the client there. Service
        // must therefore not touch its members after telling a listener, unless it knows that the
        // client still exists.
        if (login->State() == LoginState::LoggedIn) client.reset();
    });
    login->BeginLogin(nullptr);
    Frames(3);
    EXPECT_EQ(client, nullptr);
    EXPECT_EQ(login->State(), LoginState::LoggedOut);
    EXPECT_EQ(core.Voice().SessionCount(), 0u) << "the client said goodbye as it went";
    // The listener refers to the local `client`, while the loop belongs to the fixture and
    // outlives this test body.
    loop.onUpdate.Remove(serviced);
}

}  // namespace
