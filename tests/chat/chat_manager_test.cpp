// The room's text chat on one device (Ada, master of "Quillora_Spring_1"), with Bea's device in the same room as a
// plain chat client: connecting and reconnecting, the channels, the lines of the text area, sending, the new-message
// notice and the panel's controls.
#include <gtest/gtest.h>

#include "chat/ChatManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomCore.h"
#include "platform/ui/Image.h"
#include "tests/support/ChatRecorder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

using Lines = std::vector<std::string>;
// The two names differ only in the room number. The start channel matches the game name and
// campaign given to the chat; the full name arrives later through UpdateChannelName.
constexpr const char* kRoom = "Quillora_Spring_1";
constexpr const char* kStart = "Quillora_Spring";

// Holds a room core with two devices on it. Ada's device is the one the global Room uses and
// carries the scene's ChatManager; Bea's has only a chat client, whose callbacks are recorded in
// beaSeen.
class ChatPanel : public testsupport::EngineFixture {
protected:
    ChatPanel() : ada(core), bea(core), beaChat(beaSeen, bea) {
        core.UseDeterministicUserIds();
        io::Prefs::SetString("SelectedCampaignPrefs", "Spring");
        net::Room::SetClient(&ada);
        // Both devices are polled in the input phase and Bea's chat is serviced in the update
        // phase. Ada's chat client has no hook here.
        loop.onInput.Add([this] {
            ada.Poll();
            bea.Poll();
        });
        loop.onUpdate.Add([this] { beaChat.Service(); });
        ada.SetNickName("Ada_user1");
        bea.SetNickName("Bea_user2");
        // Each request gets 0.1 s before the next one, because a device must be connected before
        // it creates a room, and the room must exist before Bea can join it.
        for (net::RoomClient* device : {&ada, &bea}) device->Connect("quiz", "1");
        Advance(0.1);
        ada.CreateRoom(kRoom);
        Advance(0.1);
        bea.JoinRoom(kRoom);
        Advance(0.1);
        Build();
        Frame();  // the chat starts
    }
    // The scene goes while the global Room still has its client. The pointer is then cleared
    // because `ada` is a member and dies with the fixture.
    ~ChatPanel() override {
        loop.scenes().UnloadAll();
        net::Room::SetClient(nullptr);
    }

    // Tests that need another setup unload the scenes, call this again and run a frame. `audio` is
    // assigned only when withAudio is true.
    void Build(bool withAudio = true, const std::string& appId = "quillora-chat") {
        const engine::MainLoop::AwakeDeferral wakeAfterBuild;
        auto* object = engine::GameObject::Create("Chat");
        if (withAudio) audio = object->AddComponent<media::AudioSource>();
        chat = object->AddComponent<ChatManager>();
        chat->chatAppId = appId;
        chat->gameNameForRoom = "Quillora";
        chat->notifySound = std::make_shared<media::AudioClip>(media::AudioClip{"chat-message", 0.3f});
        chat->chatCanvas = engine::GameObject::Create("ChatCanvas");
        auto* open = engine::GameObject::Create("OpenChat", chat->chatCanvas.get());
        open->AddComponent<ui::Image>();
        // Hidden at the start, so a test that finds it active knows that the connection, or
        // closing the panel, has shown it.
        open->SetActive(false);
        chat->openChatBtn = open;
        chat->msgPanel = engine::GameObject::Create("MessagePanel", chat->chatCanvas.get());
        // Must stay the first child of the message panel: the panel test reads its scale through
        // GetChild(0).
        engine::GameObject::Create("Box", chat->msgPanel.get());
        chat->closeBtn = engine::GameObject::Create("CloseChat", chat->chatCanvas.get());
        chat->msgInput = engine::GameObject::Create("Input", chat->msgPanel.get())->AddComponent<ui::InputField>();
        chat->allMsgTxtArea = engine::GameObject::Create("Lines", chat->msgPanel.get())->AddComponent<ui::Text>();
    }
    // Bea's chat client connected on her room's channel.
    void BeaChats() {
        // The application id is the same as Ada's, which puts both users on one chat service. The
        // final Take() throws away what was recorded while connecting and subscribing, so a test
        // compares only what comes afterwards.
        beaChat.Connect("quillora-chat", "1", "Bea_user2");
        Advance(0.1);
        beaChat.Subscribe({kRoom});
        Advance(0.1);
        beaSeen.Take();
    }
    // Ada's chat connected; `roomNameFirst`: the master's room name came before the connection.
    void AdaConnects(bool roomNameFirst) {
        // GetConnected only begins the connection. With roomNameFirst the name is set before any
        // frame runs; otherwise the connection completes on the start channel and the name arrives
        // 0.1 s later.
        chat->GetConnected();
        if (roomNameFirst) chat->UpdateChannelName(kRoom);
        Advance(0.1);
        if (!roomNameFirst) chat->UpdateChannelName(kRoom);
        Advance(0.1);
    }
    const std::string& Area() const { return chat->allMsgTxtArea->text; }

    io::TempDataFolder data;
    // The order of these members matters: both devices are constructed from the core, and Bea's
    // chat client from her recorder and device. Members are destroyed in reverse, so what each one
    // was built from outlives it.
    net::RoomCore core;
    net::EmbeddedRoomClient ada, bea;
    testsupport::ChatRecorder beaSeen;
    net::ChatClient beaChat;
    ChatManager* chat = nullptr;
    media::AudioSource* audio = nullptr;
};

TEST_F(ChatPanel, ConnectsWithTheNickNameAndShowsTheOpenChatButton) {
    EXPECT_EQ(chat->ChannelName(), kStart);
    chat->GetConnected();
    Advance(0.1);
    EXPECT_TRUE(chat->IsConnected());
    EXPECT_TRUE(chat->openChatBtn->activeSelf());
    EXPECT_EQ(chat->chatClient->UserId(), "Ada_user1");
}

struct ChannelOrderCase {
    bool roomNameFirst;
    Lines channelsHeard;  // Bea's line, published on both channels, reaches Ada on these
};

// Runs the same test body for both arrival orders of the room name and the connection.
class ChatChannelOrder : public ChatPanel, public ::testing::WithParamInterface<ChannelOrderCase> {};

// Bea publishes one line on each channel, and the log shows which of them Ada received. A
// connection made before the room name subscribes to the start channel and keeps it when the room
// channel is added; with the room name first, only the room channel is subscribed.
TEST_P(ChatChannelOrder, TheStartChannelStaysWhenItCameFirst) {
    beaChat.Connect("quillora-chat", "1", "Bea_user2");
    Advance(0.1);
    beaChat.Subscribe({kRoom, kStart});
    AdaConnects(GetParam().roomNameFirst);
    beaChat.PublishMessage(kStart, "s");
    beaChat.PublishMessage(kRoom, "r");
    Advance(0.1);
    Lines heard;
    // "Chat on " is eight characters long, so what remains begins with the channel name.
    for (const auto& line : log.Lines())
        if (const size_t at = line.text.find("Chat on "); at != std::string::npos) heard.push_back(line.text.substr(at + 8));
    Lines expected;
    // For the start channel this gives "Quillora_Spring, 1 messages: Bea: s, ". The sender is
    // shown as "Bea", without the "_user2" part of the user id.
    for (const std::string& channel : GetParam().channelsHeard)
        expected.push_back(channel + ", 1 messages: Bea: " + (channel == kRoom ? "r" : "s") + ", ");
    EXPECT_EQ(heard, expected);
    // Whichever came first, the current channel ends up as the room's own.
    EXPECT_EQ(chat->ChannelName(), kRoom);
}

INSTANTIATE_TEST_SUITE_P(Order, ChatChannelOrder,
                         ::testing::Values(ChannelOrderCase{false, {kStart, kRoom}}, ChannelOrderCase{true, {kRoom}}));

// Ada connects first so that Bea's joining reaches her text area. The two lines published without
// a frame between them arrive as one batch and share one row.
TEST_F(ChatPanel, TheTextAreaShowsBatchesJoinsAndStatusChanges) {
    AdaConnects(true);
    BeaChats();
    beaChat.SetOnlineStatus(2, "Connected");
    beaChat.PublishMessage(kRoom, "hi");
    beaChat.PublishMessage(kRoom, "yo");
    Advance(0.1);
    // Called directly to cover both name forms: "Red_1" is cut at the underscore to "Red", while
    // "Blue" has none and stays whole.
    chat->OnGetMessages(kRoom, {"Red_1", "Blue"}, {"hi", "yo"});
    EXPECT_EQ(Area(), "Bea_user2 Joined\nStatus change for: Bea_user2 to: 2\nBea: hi, Bea: yo, \nRed: hi, Blue: yo, \n");
}

// Before the connection the field keeps its text. Once connected, the second SendMessage sends the
// field just cleared, which publishes an empty line. No frame runs between the two calls, so Bea
// gets one batch with "|" between its entries.
TEST_F(ChatPanel, SendingPublishesTheFieldEvenEmptyAndClearsIt) {
    chat->msgInput->SetText("too early");
    chat->SendMessage();
    EXPECT_EQ(chat->msgInput->text(), "too early") << "kept while there is no connection";
    AdaConnects(true);
    BeaChats();
    chat->msgInput->SetText("hello <b>all</b>");
    chat->SendMessage();
    EXPECT_EQ(chat->msgInput->text(), "");
    chat->SendMessage();
    Advance(0.1);
    EXPECT_EQ(beaSeen.Take(), Lines{"messages Quillora_Spring_1 Ada_user1:hello <b>all</b>|Ada_user1:"});
    EXPECT_NE(Area().find("Ada: hello <b>all</b>, Ada: , \n"), std::string::npos) << "shown as plain text";
}

// The sound is played at once. After 0.3 s the pulse is still running and the button is tinted; 1
// s later it is white again and rests at the scale set in chatBtnMinimizedScaled, here 0.9.
TEST_F(ChatPanel, ANewMessagePlaysTheSoundAndPulsesTheButton) {
    AdaConnects(true);
    chat->chatBtnMinimizedScaled = {0.9f, 0.9f, 0.9f};
    chat->ShowNewMsgNotification();
    EXPECT_EQ(audio->History(), Lines{"oneshot:chat-message"});
    Advance(0.3);
    EXPECT_NE(chat->openChatBtn->GetComponent<ui::Image>()->color, media::Color::white);
    Advance(1.0);
    EXPECT_EQ(chat->openChatBtn->rect.localScale.x, 0.9f);
    EXPECT_EQ(chat->openChatBtn->GetComponent<ui::Image>()->color, media::Color::white);
}

TEST_F(ChatPanel, WithoutAnAudioSourceTheSoundIsSkipped) {
    // The first chat has to go before a second is built, or two managers would live in the scene.
    loop.scenes().UnloadAll();
    Build(false);
    Frame();
    chat->ShowNewMsgNotification();
    Advance(1.2);
    EXPECT_EQ(chat->openChatBtn->rect.localScale.x, 1.0f);
}

TEST_F(ChatPanel, TheTextAreaKeepsItsNewestLines) {
    // Five more joins than the limit drop the lines "0" to "4", so the text now begins with "5
    // Joined" and its line break, nine characters. Each join adds one line break, which makes
    // their count the number of lines.
    for (size_t i = 0; i < ChatManager::kMaxTextAreaLines + 5; ++i) chat->OnUserSubscribed(kRoom, std::to_string(i));
    EXPECT_EQ(Area().substr(0, 9), "5 Joined\n");
    EXPECT_EQ(std::count(Area().begin(), Area().end(), '\n'), static_cast<long>(ChatManager::kMaxTextAreaLines));
}

// The second call comes while the first is still connecting and the third when the connection
// stands. Neither may open another session or log another connection.
TEST_F(ChatPanel, CreatingTheRoomConnectsTwiceButHoldsOneSession) {
    chat->GetConnected();
    chat->GetConnected();
    Advance(0.1);
    chat->GetConnected();
    Advance(0.1);
    EXPECT_EQ(core.Chat().SessionCount(), 1u);
    EXPECT_EQ(log.Count("Chat service: Ada_user1 connected"), 1);
}

TEST_F(ChatPanel, ALostConnectionIsMadeAgainOnlyWhileInARoom) {
    AdaConnects(true);
    // Checked before Bea's chat joins, since her session would raise the count to two.
    ASSERT_EQ(core.Chat().SessionCount(), 1u);
    BeaChats();
    // A newer chat session of the same user ends Ada's, as a dropped link would.
    testsupport::ChatRecorder thiefSeen;
    net::ChatClient thief(thiefSeen, ada);
    thief.Connect("quillora-chat", "1", "Ada_user1");
    // This client has no hook in the loop, so it is serviced by hand, frame by frame, until its
    // connection is answered.
    for (int i = 0; i < 4; ++i) {
        Frame();
        thief.Service();
    }
    ASSERT_EQ(thiefSeen.Take(), Lines{"connected"});
    // The newer session ends before Ada's retry is due, so the two do not compete for the same
    // user.
    thief.Disconnect();
    Frame();
    EXPECT_FALSE(chat->IsConnected());
    EXPECT_FALSE(chat->openChatBtn->activeSelf());
    // The retry comes 2 s after the loss, so 2.1 s is just enough to see it.
    Advance(2.1);
    EXPECT_TRUE(chat->IsConnected()) << "reconnected 2 s later";
    ada.LeaveRoom();
    // Longer than the retry delay, so a wrong attempt made outside a room would show up in the log
    // count below.
    Advance(2.5);
    EXPECT_FALSE(chat->IsConnected()) << "the service ends the session of a device that left";
    EXPECT_FALSE(chat->openChatBtn->activeSelf());
    EXPECT_EQ(log.Count("Chat service: Ada_user1 connected"), 3) << "Ada, the other session, Ada again; none out of a room";
}

TEST_F(ChatPanel, DisconnectingWhileConnectingCancelsTheConnection) {
    chat->GetConnected();
    chat->DisconnectChat();
    Advance(0.5);
    EXPECT_EQ(core.Chat().SessionCount(), 0u);
    EXPECT_FALSE(chat->IsConnected());
    chat->DisconnectChat();
    // A count of one shows that the first call, made while connecting, did not log this; only the
    // second one did.
    EXPECT_EQ(log.Count("Chat is not connected"), 1);
}

// The missing id is logged once although GetConnected is called twice. The 3 s exceed the 2 s
// retry delay, so a repeated attempt would be seen as well.
TEST_F(ChatPanel, WithoutAnApplicationIdNothingConnects) {
    loop.scenes().UnloadAll();
    Build(true, "");
    Frame();
    chat->GetConnected();
    chat->GetConnected();
    Advance(3);
    EXPECT_EQ(chat->chatClient, nullptr);
    EXPECT_EQ(log.Count("No chatapp id provided"), 1);
}

// Closing shrinks the panel's first child to zero scale, so opening must restore it; otherwise the
// panel would be active with an invisible box. No frame runs in between, so the checks cover what
// the calls do at once.
TEST_F(ChatPanel, ThePanelOpensClosesAndHides) {
    chat->OpenChatMenu();
    EXPECT_TRUE(chat->msgPanel->activeSelf());
    EXPECT_TRUE(chat->closeBtn->activeSelf());
    chat->closeChatBtn();
    EXPECT_FALSE(chat->msgPanel->activeSelf());
    EXPECT_FALSE(chat->closeBtn->activeSelf());
    EXPECT_TRUE(chat->openChatBtn->activeSelf());
    EXPECT_EQ(chat->msgPanel->GetChild(0)->rect.localScale.x, 0.0f);
    chat->OpenChatMenu();
    EXPECT_EQ(chat->msgPanel->GetChild(0)->rect.localScale.x, 1.0f) << "opens at full size again";
    chat->HideChatCanvas();
    EXPECT_FALSE(chat->chatCanvas->activeSelf());
}

}  // namespace
