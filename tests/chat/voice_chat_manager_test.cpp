// The room's voice chat on Ada's device: the login road and what it shows, the microphone and speaker muted at
// login and logout and opened only by their toggles, the music event, the headset note, the panels, the campaign
// gate, the microphone permission and the new-message pulse.
#include <gtest/gtest.h>

#include "platform/device/MicrophonePermission.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "tests/chat/VoiceRoomFixture.h"

namespace {

using net::voice::ConnectionState;

// The helpers ask the adapter at the moment of the call, so a test compares the device itself with
// what the buttons show. Room() looks the channel up anew each time and comes back empty once the
// channel is gone, which is why tests assert it before using the pointer.
class VoiceChat : public testsupport::VoiceRoomFixture {
protected:
    bool MicMuted() { return adapter->AudioInputDevices()->Muted(); }
    bool SpeakerMuted() { return adapter->AudioOutputDevices()->Muted(); }
    std::shared_ptr<net::voice::ChannelSession> Room() { return adapter->ActiveChannelNamed(testsupport::kVoiceRoom); }
};

TEST_F(VoiceChat, LoginShowsTheMenuJoinsTheRoomWithTextAndAudioAndKeepsBothDevicesMuted) {
    // Empties the record first, so that the comparison after the login holds nothing raised while
    // the scene was built.
    TakeMusicEvents();
    AdaLogsIn();
    EXPECT_FALSE(voice->LoginGO->activeSelf());
    EXPECT_TRUE(voice->ChatMenu->activeSelf());
    EXPECT_TRUE(voice->LogoutButton->interactable);
    ASSERT_TRUE(Room());
    EXPECT_EQ(Room()->AudioState(), ConnectionState::Connected);
    EXPECT_EQ(Room()->TextState(), ConnectionState::Connected);
    // The channel transmits although the microphone is muted. Silence at login rests on the
    // device's mute, not on the channel, so a change that unmutes the device would put Ada on the
    // air at once.
    EXPECT_TRUE(Room()->IsTransmitting());
    EXPECT_TRUE(MicMuted());
    EXPECT_TRUE(SpeakerMuted());
    EXPECT_TRUE(Shows(voice->micBtn, "Off"));
    EXPECT_TRUE(Shows(voice->speakerBtn, "Off"));
    EXPECT_EQ(TakeMusicEvents(), (std::vector<bool>{false, true})) << "false then true in the one step";
    EXPECT_TRUE(voice->canShowHeadsetPopup);
}

TEST_F(VoiceChat, TheTogglesOpenAndCloseTheirDeviceAndTheMusicFollows) {
    AdaLogsIn();
    TakeMusicEvents();
    // The rows build on one another, starting from both devices muted. Microphone tap: it opens.
    // Speaker tap: both are open. Microphone tap: it closes while the speaker stays open. Speaker
    // tap: both are closed, the one row where music is true. Reordering the rows changes the
    // expected values.
    const struct {
        bool mic;  // else the speaker
        bool micMuted, speakerMuted, music;
    } taps[] = {
        {true, false, true, false}, {false, false, false, false}, {true, true, false, false}, {false, true, true, true}};
    for (const auto& tap : taps) {
        tap.mic ? voice->MicBtnClick() : voice->SpeakerBtnClick();
        EXPECT_EQ(MicMuted(), tap.micMuted);
        EXPECT_EQ(SpeakerMuted(), tap.speakerMuted);
        EXPECT_TRUE(Shows(voice->micBtn, tap.micMuted ? "Off" : "On"));
        EXPECT_TRUE(Shows(voice->speakerBtn, tap.speakerMuted ? "Off" : "On"));
        // One event is expected for a tap even when the value stays the same: the first three rows
        // each yield {false}.
        EXPECT_EQ(TakeMusicEvents(), std::vector<bool>{tap.music});
    }
}

TEST_F(VoiceChat, TheHeadsetNoteShowsAtTheFirstPressAfterALoginOnly) {
    AdaLogsIn();
    voice->SpeakerBtnClick();
    EXPECT_TRUE(lobby->headsetExperienceNotePopupGO->activeSelf());
    // Closes the note by hand, so that finding it closed after the next two presses means that
    // neither press opened it again.
    lobby->ShowHideExperiencePopup(false);
    voice->MicBtnClick();
    voice->SpeakerBtnClick();
    EXPECT_FALSE(lobby->headsetExperienceNotePopupGO->activeSelf());
}

TEST_F(VoiceChat, LogoutMutesBothShowsOffAndLeavesTheChannel) {
    // Bea is there before Ada, so the last check can look at the channel from the other side and
    // not just at Ada's own state.
    BeaJoins();
    AdaLogsIn();
    // Both devices are opened first. Without these two taps the muted checks below would hold even
    // if the logout left the devices alone.
    voice->MicBtnClick();
    voice->SpeakerBtnClick();
    TakeMusicEvents();
    voice->LogoutOfVoiceService();
    Advance(0.3);
    EXPECT_TRUE(MicMuted());
    EXPECT_TRUE(SpeakerMuted());
    EXPECT_TRUE(Shows(voice->micBtn, "Off"));
    EXPECT_TRUE(Shows(voice->speakerBtn, "Off"));
    EXPECT_FALSE(voice->LogoutButton->interactable);
    EXPECT_FALSE(voice->ChatMenu->activeSelf());
    EXPECT_FALSE(voice->canShowHeadsetPopup);
    // Logout may raise several events as long as the last is true; back() needs at least one to be
    // there.
    EXPECT_EQ(TakeMusicEvents().back(), true);
    EXPECT_EQ(adapter->LoginState(), VoiceServiceManager::LoginStateValue::LoggedOut);
    EXPECT_EQ(ParticipantsSeenByBea(), std::vector<std::string>{"Bea"});
}

TEST_F(VoiceChat, ASecondLoginNeverOpensTheMicrophone) {
    AdaLogsIn();
    voice->LogoutOfVoiceService();
    Advance(0.3);
    AdaLogsIn();
    EXPECT_TRUE(MicMuted());
    EXPECT_TRUE(SpeakerMuted());
    AdaLogsIn();  // a login while logged in
    EXPECT_TRUE(MicMuted());
    EXPECT_TRUE(SpeakerMuted());
    EXPECT_TRUE(Shows(voice->micBtn, "Off"));
}

TEST_F(VoiceChat, ALoginWhileTheRoomChannelIsActiveTurnsItsAudioOnInstead) {
    AdaLogsIn();
    ASSERT_TRUE(Room());
    // Drops the audio of the live channel. Otherwise the final Connected would hold even if the
    // second login did nothing to the channel.
    Room()->BeginSetAudioConnected(false, [](const std::string&) {});
    Advance(0.2);
    voice->JoinChatBtnClick("Ada");  // the adapter logs the earlier session out first
    Advance(0.3);
    ASSERT_TRUE(Room());
    EXPECT_EQ(Room()->AudioState(), ConnectionState::Connected);
}

TEST_F(VoiceChat, AnEmptyNameLogsInNobody) {
    voice->JoinChatBtnClick("");
    Advance(0.3);
    EXPECT_TRUE(log.Contains("Please enter a display name."));
    EXPECT_EQ(adapter->LoginState(), VoiceServiceManager::LoginStateValue::LoggedOut);
}

TEST_F(VoiceChat, ARefusedPermissionIsAskedEveryOtherLogin) {
    // The grant is static state shared by the tests in this process, so it is put back to true
    // before the comparison below.
    device::MicrophonePermission::SetGrantedForTests(false);
    std::vector<int> requests;
    for (int i = 0; i < 4; ++i) {
        voice->JoinChatBtnClick("Ada");
        // The count is read after each click. In {1, 1, 2, 2} the first and third clicks ask and
        // the second and fourth do not. The numbers are totals, so no request may have been
        // counted before the loop.
        requests.push_back(device::MicrophonePermission::Requests());
    }
    device::MicrophonePermission::SetGrantedForTests(true);
    EXPECT_EQ(requests, (std::vector<int>{1, 1, 2, 2}));
}

TEST_F(VoiceChat, ThePanelsOpenAndCloseByType) {
    AdaLogsIn();
    auto* voiceButton = voice->voiceChatBtn->GetComponent<ui::Button>();
    // The second round shows that the button made interactable by closing really opens the panel
    // again.
    for (int round = 0; round < 2; ++round) {
        voice->AudioChatBtnClick();
        EXPECT_TRUE(voice->voiceChatScreen->activeSelf());
        EXPECT_FALSE(voiceButton->interactable);
        voice->CloseChat("voice");
        EXPECT_FALSE(voice->voiceChatScreen->activeSelf());
        EXPECT_TRUE(voiceButton->interactable) << "round " << round;
    }
    voice->TextChatBtnClick();
    EXPECT_TRUE(voice->textChatScreen->activeSelf());
    // The text panel hides its opening button, whereas the voice panel leaves its button visible
    // and only makes it non-interactable.
    EXPECT_FALSE(voice->textChatBtn->activeSelf());
    voice->CloseChat("Text");
    EXPECT_TRUE(voice->textChatScreen->activeSelf()) << "letter case counts";
    voice->CloseChat("text");
    EXPECT_FALSE(voice->textChatScreen->activeSelf());
    EXPECT_TRUE(voice->textChatBtn->activeSelf());
}

TEST_F(VoiceChat, ANewMessagePlaysTheSoundAndPulsesTheTextChatButton) {
    // A resting scale other than 1 shows that the pulse returns to the configured value. The later
    // comparison of floats is exact, so the pulse has to end on 0.8 itself and not close to it.
    voice->chatBtnMinimizedScaled = {0.8f, 0.8f, 0.8f};
    voice->ShowNewMsgNotification();
    EXPECT_EQ(audio->History(), std::vector<std::string>{"oneshot:chat-message"});
    Advance(0.3);
    EXPECT_NE(voice->textChatBtn->GetComponent<ui::Image>()->color, media::Color::white);
    Advance(1.0);
    EXPECT_EQ(voice->textChatBtn->rect.localScale.x, 0.8f);
    EXPECT_EQ(voice->textChatBtn->GetComponent<ui::Image>()->color, media::Color::white);
}

TEST_F(VoiceChat, LeavingTheRoomEndsTheVoiceChatWithinASecond) {
    AdaLogsIn();
    Advance(3);
    // No logout is called after this. The voice chat has to notice the departure by itself, and
    // the test gives it 1.5 seconds.
    me.LeaveRoom();
    Advance(1.5);
    EXPECT_EQ(adapter->LoginState(), VoiceServiceManager::LoginStateValue::LoggedOut);
    EXPECT_FALSE(voice->ChatMenu->activeSelf());
}

class VoiceChatNotAllowed : public testsupport::VoiceRoomFixture {
protected:
    // The false given to the base fixture is what makes IsVoiceChatAllowedInCampaign() answer
    // false in the test below.
    VoiceChatNotAllowed() : VoiceRoomFixture(false) {}
};

TEST_F(VoiceChatNotAllowed, TheMenuOpensWithoutTheTogglesAndTheChannelIsStillJoined) {
    EXPECT_FALSE(voice->IsVoiceChatAllowedInCampaign());
    AdaLogsIn();
    EXPECT_TRUE(voice->ChatMenu->activeSelf());
    EXPECT_FALSE(voice->micBtn->activeSelf());
    EXPECT_FALSE(voice->speakerBtn->activeSelf());
    // The gate hides the two toggles but does not stop the join: the channel is there and its
    // audio is connected.
    const auto room = adapter->ActiveChannelNamed(testsupport::kVoiceRoom);
    ASSERT_TRUE(room);
    EXPECT_EQ(room->AudioState(), ConnectionState::Connected);
    lobby->ConnectVoiceServiceChat();
    EXPECT_TRUE(log.Contains("Voice chat feature not allowed for this campaign!!!"));
}

}  // namespace
