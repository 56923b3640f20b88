// The voice-service adapter on the embedded service: the single instance and a second manager, the login road
// and its states, joining with each capability, the argument and session checks, teardown, and one subscription
// per channel session.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/net/room/Room.h"
#include "tests/chat/VoiceRoomFixture.h"

namespace {

using net::voice::ConnectionState;
using LoginState = VoiceServiceManager::LoginStateValue;
using Capability = VoiceServiceManager::ChatCapability;

// Adds a login made directly on the adapter, without the voice panel. The service answers later,
// so the state is settled only after the clock has moved.
class VoiceAdapter : public testsupport::VoiceRoomFixture {
protected:
    void Login() {
        adapter->Login("Ada");
        Advance(0.2);
    }
};

// Runs without the fixture, which would put a manager into the scene. Only the data folder, loop
// and room client that the adapter needs are built, and the second Instance call must return the
// same object.
TEST(VoiceAdapterInstance, WithNoneInTheSceneOneIsMadeAndKept) {
    io::TempDataFolder data;
    engine::MainLoop loop;
    net::RoomCore core;
    net::EmbeddedRoomClient ada(core);
    net::Room::SetClient(&ada);
    VoiceServiceManager& made = VoiceServiceManager::Instance();
    EXPECT_EQ(made.gameObject().name, "VoiceServiceManager (Singleton)");
    EXPECT_EQ(&VoiceServiceManager::Instance(), &made);
    // The scenes are unloaded while the room client is still set and alive; only then is the
    // pointer to the local client taken back.
    loop.scenes().UnloadAll();
    net::Room::SetClient(nullptr);
}

// A second manager takes over as the instance. The first loses its client, and with it Ada's place
// in the channel, but its object stays in the scene.
TEST_F(VoiceAdapter, EachManagerWarnsAndTheNewestIsUsedWithTheEarlierClientTornDown) {
    EXPECT_EQ(log.Count("Multiple VoiceServiceManager instances found"), 1) << "the first one warns too";
    // Kept because Build points adapter at the new manager.
    VoiceServiceManager* first = adapter;
    BeaJoins();
    voice->JoinChatBtnClick("Ada");
    Advance(0.3);
    ASSERT_EQ(ParticipantsSeenByBea(), (std::vector<std::string>{"Ada", "Bea"}));
    Build();
    Frame();
    Advance(0.2);
    EXPECT_EQ(log.Count("Multiple VoiceServiceManager instances found"), 2);
    EXPECT_EQ(&VoiceServiceManager::Instance(), adapter);
    EXPECT_FALSE(first->HasClient());
    EXPECT_FALSE(first->IsDestroyed()) << "the earlier manager stays, unused";
    EXPECT_EQ(ParticipantsSeenByBea(), std::vector<std::string>{"Bea"}) << "no ghost of the earlier login";
}

// The counters show that each event is raised once per real change of state. The second Logout
// finds no session to end, so loggedOut stays at 1.
TEST_F(VoiceAdapter, LoginAndLogoutFollowTheSessionsState) {
    int loggedIn = 0, loggedOut = 0;
    adapter->OnUserLoggedInEvent.Add([&] { ++loggedIn; });
    adapter->OnUserLoggedOutEvent.Add([&] { ++loggedOut; });
    Login();
    EXPECT_EQ(adapter->LoginState(), LoginState::LoggedIn);
    EXPECT_EQ(adapter->CurrentAccount().displayName, "Ada");
    EXPECT_TRUE(log.Contains("Connected to voice server and logged in."));
    adapter->Logout();
    Advance(0.2);
    EXPECT_EQ(adapter->LoginState(), LoginState::LoggedOut);
    adapter->Logout();
    Advance(0.2);
    EXPECT_EQ(loggedIn, 1);
    EXPECT_EQ(loggedOut, 1) << "a second logout does nothing";
}

// Logging in again while logged in replaces the account: the display name may repeat, the account
// name may not.
TEST_F(VoiceAdapter, EveryLoginIsANewAccountWithTheDisplayName) {
    Login();
    const std::string first = adapter->CurrentAccount().AccountName();
    Login();
    EXPECT_NE(adapter->CurrentAccount().AccountName(), first);
    EXPECT_EQ(adapter->LoginState(), LoginState::LoggedIn);
    const std::string& guid = adapter->CurrentAccount().name;
    // The name is a GUID in text form: groups of 8, 4, 4, 4 and 12 digits with four dashes give 36
    // characters, with dashes at 8, 13, 18 and 23. The size is asserted first so that the indexing
    // stays in range.
    ASSERT_EQ(guid.size(), 36u);
    for (size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ(guid[dash], '-');
}

// A refusal arrives after Login has returned. The adapter must then log it, fall back to LoggedOut
// and drop its session rather than stay in a half-open state.
TEST_F(VoiceAdapter, ALoginTheServiceRefusesEndsLoggedOut) {
    adapter->Login("Mallory");  // not the name of Ada's room connection
    Advance(0.5);
    EXPECT_EQ(adapter->LoginState(), LoginState::LoggedOut);
    EXPECT_TRUE(log.Contains("VoiceServiceLogin 333"));
    EXPECT_FALSE(adapter->LoginSession);
}

// Resetting the state is not just a matter of the adapter's own flag: the live session is ended
// too, and Bea sees Ada disappear from the channel.
TEST_F(VoiceAdapter, EnteringARoomLogsALiveSessionOut) {
    BeaJoins();
    voice->JoinChatBtnClick("Ada");
    Advance(0.3);
    adapter->ResetLoginState();
    Advance(0.3);
    EXPECT_EQ(adapter->LoginState(), LoginState::LoggedOut);
    EXPECT_EQ(ParticipantsSeenByBea(), std::vector<std::string>{"Bea"});
}

// A capability with the audio and text states expected once the join has completed.
struct CapabilityCase {
    Capability capability;
    ConnectionState audio, text;
};

class VoiceAdapterJoin : public VoiceAdapter, public ::testing::WithParamInterface<CapabilityCase> {};

// On the positional channel: the login has already joined the room channel with both.
TEST_P(VoiceAdapterJoin, TheCapabilityChoosesAudioAndText) {
    Login();
    adapter->JoinChannel("Positional127.0.0.1", net::voice::ChannelType::Positional, GetParam().capability,
                         net::voice::TransmitPolicy::Yes);
    Advance(0.2);
    const auto session = adapter->ActiveChannelNamed("Positional127.0.0.1");
    ASSERT_TRUE(session);
    EXPECT_EQ(session->AudioState(), GetParam().audio);
    EXPECT_EQ(session->TextState(), GetParam().text);
}

// Each capability connects exactly the media it names: TextOnly leaves audio disconnected,
// AudioOnly leaves text disconnected, TextAndAudio connects both.
INSTANTIATE_TEST_SUITE_P(Capabilities, VoiceAdapterJoin,
                         ::testing::Values(CapabilityCase{Capability::TextOnly, ConnectionState::Disconnected, ConnectionState::Connected},
                                           CapabilityCase{Capability::AudioOnly, ConnectionState::Connected, ConnectionState::Disconnected},
                                           CapabilityCase{Capability::TextAndAudio, ConnectionState::Connected, ConnectionState::Connected}));

// The first half runs before any login, where the calls have no session to work on; the second
// half is logged in and passes wrong arguments.
TEST_F(VoiceAdapter, CallsWithoutASessionOrWithWrongArgumentsLogAndReturn) {
    EXPECT_TRUE(adapter->ActiveChannels().empty());
    adapter->JoinChannel(testsupport::kVoiceRoom, net::voice::ChannelType::NonPositional, Capability::TextAndAudio,
                         net::voice::TransmitPolicy::Yes);
    EXPECT_TRUE(log.Contains("Cannot join a channel when not logged in."));
    // These three calls have no expectation of their own; they only have to return without a
    // session.
    adapter->SendTextMessage("hi", RoomChannel());
    adapter->DisconnectAllChannels();
    adapter->Logout();
    Login();
    // Each row has one thing wrong, so the logged text shows which check stopped it. "1.2.3" has
    // three parts instead of four, and "Elsewhere" is a well-formed channel that Ada has not
    // joined.
    const struct {
        std::string ip;
        net::voice::ChannelId channel;
        const char* logged;
    } cases[] = {
        {"1.2.3.4", {}, "channelId is null"},
        {"", RoomChannel(), "playerIp cannot be empty"},
        {"1.2.3", RoomChannel(), "playerIp is not an IPv4 address"},
        {"1.2.3.4", {testsupport::kIssuer, "Elsewhere", testsupport::kDomain}, "no session for channel"},
    };
    for (const auto& c : cases) {
        // Without clearing, a message from an earlier row could satisfy this one.
        log.Clear();
        EXPECT_NO_THROW(adapter->SendMatchStatusMessage(VoiceServiceManager::MatchStatus::Open, c.ip, c.channel));
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    adapter->SendTextMessage("", RoomChannel());
    EXPECT_TRUE(log.Contains("Enter a valid message to send"));
}

// The second teardown finds no client and logs nothing, hence the count of 1. Afterwards the
// queries give empty or null results, and Login and Logout return without bringing Ada back into
// the channel.
TEST_F(VoiceAdapter, TeardownMayRunTwiceAndLeavesEveryCallSafe) {
    BeaJoins();
    voice->JoinChatBtnClick("Ada");
    Advance(0.3);
    adapter->UninitializeVoiceServiceClient();
    adapter->UninitializeVoiceServiceClient();
    Advance(0.3);
    EXPECT_EQ(log.Count("Uninitializing client."), 1);
    EXPECT_EQ(adapter->LoginState(), LoginState::LoggedOut);
    EXPECT_TRUE(adapter->ActiveChannels().empty());
    EXPECT_EQ(adapter->AudioInputDevices(), nullptr);
    adapter->Login("Ada");
    adapter->Logout();
    EXPECT_EQ(ParticipantsSeenByBea(), std::vector<std::string>{"Bea"});
}

// The login joins the room by itself, so together with the loop the channel is requested three
// times. If each request subscribed again, one line from Bea would be counted more than once.
TEST_F(VoiceAdapter, AChannelJoinedTwiceRaisesEachLineOnce) {
    BeaJoins();
    Login();
    for (int i = 0; i < 2; ++i)
        adapter->JoinChannel(testsupport::kVoiceRoom, net::voice::ChannelType::NonPositional, Capability::TextAndAudio,
                             net::voice::TransmitPolicy::Yes);
    Advance(0.2);
    int lines = 0;
    // Attached after all the joins, so the count covers Bea's one line and nothing earlier.
    adapter->OnTextMessageLogReceivedEvent.Add([&](const std::string&, const net::voice::ChannelTextMessage&) { ++lines; });
    ASSERT_TRUE(BeaChannel());
    BeaChannel()->BeginSendText("hello", [](const std::string&) {});
    Advance(0.2);
    EXPECT_EQ(lines, 1);
}

TEST_F(VoiceAdapter, LeavingTheChannelDeletesItsSession) {
    Login();
    adapter->JoinChannel(testsupport::kVoiceRoom, net::voice::ChannelType::NonPositional, Capability::TextAndAudio,
                         net::voice::TransmitPolicy::Yes);
    Advance(0.2);
    // The explicit join repeats the one made by the login, and there is still a single session for
    // the channel.
    ASSERT_EQ(adapter->ActiveChannels().size(), 1u);
    // Leaving is complete only when the session has been removed and its handlers detached, which
    // the log line for Room_1 confirms.
    adapter->DisconnectAllChannels();
    Advance(0.2);
    EXPECT_TRUE(adapter->ActiveChannels().empty());
    EXPECT_TRUE(log.Contains("Unsubscribing from: Room_1"));
}

}  // namespace
