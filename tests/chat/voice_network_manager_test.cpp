// The voice lobby's network manager on Ada's device: the hosting address, match notices into the room channel,
// leaving the voice channels, the positional channel's name and the text-only rejoin with its bounded wait.
#include <gtest/gtest.h>

#include "chat/VoiceMatchControls.h"
#include "chat/VoiceServiceNetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/net/room/Room.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/chat/VoiceRoomFixture.h"

namespace {

using net::voice::ConnectionState;

// The base fixture supplies the adapter, the log and Bea's side. Bea joins before Ada logs in, and
// the network manager is made last, so a test starts with both in the room channel and can check a
// notice by what Bea hears.
class VoiceNetwork : public testsupport::VoiceRoomFixture {
protected:
    void SetUp() override {
        BeaJoins();
        AdaLogsIn();
        network = engine::GameObject::Create("Network")->AddComponent<VoiceServiceNetworkManager>();
        Frame();
    }
    // Looks the session up anew on each call, so it shows the state of that moment. An empty
    // pointer means that Ada has no active room channel, which the tests read as "she left".
    std::shared_ptr<net::voice::ChannelSession> Room() { return adapter->ActiveChannelNamed(testsupport::kVoiceRoom); }
    // Ada arrives in the positional channel, as the match would put her there.
    void AdaEntersThePositionalChannel() {
        // The name is taken from the manager, because it contains the hosting address and must
        // equal the name the manager listens for. A test that expects a reaction has to call
        // StartClient first.
        adapter->JoinChannel(network->PositionalChannelName(), net::voice::ChannelType::Positional,
                             VoiceServiceManager::ChatCapability::AudioOnly, net::voice::TransmitPolicy::No);
        // Joins complete as time passes, so the clock must move before a test looks at the result.
        Advance(0.2);
    }
    // Belongs to the "Network" object made in SetUp; the fixture does not delete it.
    VoiceServiceNetworkManager* network = nullptr;
};

TEST_F(VoiceNetwork, TheHostingAddressIsTheHostsOnAJoinedClientElseTheDevicesOwn) {
    const struct {
        bool hosting;
        const char* serverAddress;
        const char* hostingIp;
    } cases[] = {{true, "10.1.2.3", "127.0.0.1"}, {false, "10.1.2.3", "10.1.2.3"}, {false, "localhost", "127.0.0.1"},
                 {false, "", "127.0.0.1"}};
    for (const auto& c : cases) {
        network->networkAddress = c.serverAddress;
        if (c.hosting) network->StartHost();
        EXPECT_EQ(network->HostingIp(), c.hostingIp) << c.serverAddress;
        network->StopHost();
    }
}

// The notice travels from the manager through Ada's room channel to Bea, who receives it twice
// over: as structured data with status and address, and as a line built from status, sender and
// address.
TEST_F(VoiceNetwork, AMatchNoticeReachesTheRoomWithTheHostingAddress) {
    network->StartHost();
    network->SendLobbyUpdate(VoiceServiceManager::MatchStatus::Open);
    Advance(0.2);
    // An assertion that ends the test, since the lines below index the first element.
    ASSERT_EQ(beaHeard.size(), 1u);
    ASSERT_TRUE(beaHeard[0].notice);
    EXPECT_EQ(beaHeard[0].notice->status, net::voice::MatchNoticeStatus::Open);
    EXPECT_EQ(beaHeard[0].notice->address, "127.0.0.1");
    EXPECT_EQ(beaHeard[0].text, "<Open>Ada:127.0.0.1");
}

TEST_F(VoiceNetwork, WithoutTheRoomChannelNoNoticeIsSent) {
    adapter->DisconnectAllChannels();
    // The disconnect needs time to finish; without this step the room session could still be there
    // when the notice is sent.
    Advance(0.2);
    network->SendLobbyUpdate(VoiceServiceManager::MatchStatus::Open);
    Advance(0.2);
    EXPECT_TRUE(beaHeard.empty());
}

// A room client on the same core that behaves like the usual one but reports an empty local
// address.
class AddresslessDevice : public net::EmbeddedRoomClient {
public:
    using EmbeddedRoomClient::EmbeddedRoomClient;
    std::string LocalAddress() const override { return {}; }
};

// Ada neither hosts nor has a server address set, so the manager falls back to the device's
// address, which is empty here. The result is two log lines and no message to Bea.
TEST_F(VoiceNetwork, WithoutAnAddressTheNoticeIsLoggedAndNotSent) {
    AddresslessDevice nowhere(core);
    net::Room::SetClient(&nowhere);
    network->SendLobbyUpdate(VoiceServiceManager::MatchStatus::Open);
    // Puts the fixture's client back before time moves on and before the local one goes out of
    // scope, so that Room does not point to a destroyed object. The address must therefore be read
    // during the call above.
    net::Room::SetClient(&me);
    Advance(0.2);
    EXPECT_TRUE(log.Contains("Unable to find clientLocalIpAddress"));
    EXPECT_TRUE(log.Contains("No hosting address: the match notice is not sent"));
    EXPECT_TRUE(beaHeard.empty());
}

TEST_F(VoiceNetwork, LeavingAllChannelsKeepsATextOnlyRoomChannelUnlessTheLobbyGoesToo) {
    const struct {
        bool includeLobby;
        bool roomKept;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        // Each row begins without channels. The login joined the room with audio, and a text-only
        // join on top of that session would not give the text-only channel that the row is about.
        adapter->DisconnectAllChannels();
        Advance(0.2);
        adapter->JoinChannel(testsupport::kVoiceRoom, net::voice::ChannelType::NonPositional,
                             VoiceServiceManager::ChatCapability::TextOnly, net::voice::TransmitPolicy::No);
        Advance(0.2);
        ASSERT_TRUE(Room());
        network->LeaveAllChannels(c.includeLobby);
        Advance(0.2);
        EXPECT_EQ(Room() != nullptr, c.roomKept) << c.includeLobby;
    }
    network->LeaveAllChannels(false);  // a room channel with audio goes in any case
    // The last row left no room channel. Logging in again brings one with audio, and that one goes
    // even though the lobby is not included.
    AdaLogsIn();
    network->LeaveAllChannels(false);
    Advance(0.2);
    EXPECT_FALSE(Room());
}

// Ada's own arrival in the positional channel starts a wait for the room channel to end.
// LeaveAllChannels(true) ends it, and the manager then joins the room again with text connected
// and audio disconnected.
TEST_F(VoiceNetwork, ThisUserInThePositionalChannelRejoinsTheRoomTextOnly) {
    network->StartClient();
    network->StartClient();  // a repeated start listens once
    EXPECT_EQ(network->PositionalChannelName(), "Positional127.0.0.1");
    AdaEntersThePositionalChannel();
    EXPECT_EQ(log.Count("COMING HERE ---------"), 1);
    network->LeaveAllChannels(true);
    Advance(0.5);
    ASSERT_TRUE(Room());
    EXPECT_EQ(Room()->TextState(), ConnectionState::Connected);
    EXPECT_EQ(Room()->AudioState(), ConnectionState::Disconnected);
}

// Nobody leaves the room channel here, so the wait cannot succeed and has to give up. The clock
// runs one second past the limit.
TEST_F(VoiceNetwork, TheRejoinWaitIsBounded) {
    network->StartClient();
    AdaEntersThePositionalChannel();
    Advance(VoiceServiceNetworkManager::kRejoinWaitSeconds + 1);
    EXPECT_TRUE(log.Contains("The room channel did not end within 10 s"));
}

TEST_F(VoiceNetwork, AnotherParticipantInThePositionalChannelStartsNoRejoin) {
    network->StartClient();
    auto positional = beaLogin->GetChannelSession({testsupport::kIssuer, "Positional127.0.0.1", testsupport::kDomain,
                                                   net::voice::ChannelType::Positional});
    AdaEntersThePositionalChannel();
    // Ada's own arrival has just written the line that is counted below. Clearing the log leaves
    // only what Bea's arrival causes.
    log.Clear();
    positional->BeginConnect(true, false, net::voice::TransmitPolicy::No, [](const std::string&) {});
    Advance(0.3);
    EXPECT_EQ(log.Count("COMING HERE ---------"), 0);
}

TEST_F(VoiceNetwork, StoppingTheClientLeavesTheVoiceChannelsAndStopsListening) {
    network->StartClient();
    network->StopClient();
    Advance(0.2);
    EXPECT_FALSE(Room()) << "the room channel had audio";
    // The same step that starts the rejoin in the tests above; after StopClient it has to pass
    // without a reaction.
    AdaEntersThePositionalChannel();
    EXPECT_EQ(log.Count("COMING HERE ---------"), 0);
}

}  // namespace

namespace {

// The voice panel's match controls: a join control for each real "match open" notice of another player.
class MatchControls : public VoiceNetwork {
protected:
    // The panel is wired by hand, and all its fields are set before the frame that first steps it.
    void SetUp() override {
        VoiceNetwork::SetUp();
        auto* object = engine::GameObject::Create("Matches");
        controls = object->AddComponent<VoiceMatchControls>();
        controls->networkManager = network;
        controls->joinList = engine::GameObject::Create("List", object);
        auto* join = engine::GameObject::Create("Join", object);
        join->AddComponent<ui::Button>();
        engine::GameObject::Create("Caption", join)->AddComponent<ui::Text>();
        // The template itself stays hidden and is not counted among the JoinControls.
        join->SetActive(false);
        controls->joinTemplate = join;
        Frame();
    }
    void BeaNotices(const std::string& address) {
        // In a helper, a failed ASSERT returns from the helper only; the calling test goes on.
        ASSERT_TRUE(BeaChannel());
        BeaChannel()->BeginSendMatchNotice({net::voice::MatchNoticeStatus::Open, address}, "", [](const std::string&) {});
        Advance(0.2);
    }
    VoiceMatchControls* controls = nullptr;
};

// The typed line has the same form as a real notice's text but carries no notice data, so no
// control appears. The offer depends on the data, not on how the line reads.
TEST_F(MatchControls, ANoticeOffersAJoinControlThatStartsAClientTowardsItsAddress) {
    ASSERT_TRUE(BeaChannel());
    BeaChannel()->BeginSendText("<Open>Bea:10.0.0.9", [](const std::string&) {});
    Advance(0.2);
    EXPECT_TRUE(controls->JoinControls().empty()) << "a typed line offers nothing";
    BeaNotices("10.0.0.9");
    ASSERT_EQ(controls->JoinControls().size(), 1u);
    engine::GameObject& join = *controls->JoinControls()[0];
    EXPECT_EQ(join.FindChild("Caption")->GetComponent<ui::Text>()->text, "Join Bea");
    join.GetComponent<ui::Button>()->onClick.Raise();
    Advance(0.2);
    EXPECT_TRUE(network->IsClientActive());
    EXPECT_EQ(network->ClientServerAddress(), "10.0.0.9");
    EXPECT_FALSE(Room()) << "joining leaves the voice channels";
}

TEST_F(MatchControls, TheLatestMatchesAreOffered) {
    for (int i = 1; i <= 5; ++i) BeaNotices("10.0.0." + std::to_string(i));
    EXPECT_EQ(controls->JoinControls().size(), VoiceMatchControls::kMaxJoinControls);
}

// Order matters inside HostMatch: a notice needs the room channel, so it has to go out before the
// channels are left. Bea hearing it while Ada's room is gone shows both.
TEST_F(MatchControls, HostingPostsTheNoticeAndLeavesTheVoiceChannels) {
    controls->HostMatch();
    Advance(0.2);
    EXPECT_TRUE(network->IsServerActive());
    ASSERT_EQ(beaHeard.size(), 1u);
    EXPECT_TRUE(beaHeard[0].notice);
    EXPECT_FALSE(Room());
}

}  // namespace
