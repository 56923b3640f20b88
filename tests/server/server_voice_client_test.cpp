// Voice clients on quiz-server, over loopback: devices of two rooms log in with tokens from their room
// connections, join their room's channel on a link of their own, and see who is there and what is written; a
// server that stops, or a room connection that drops, ends the login; a player's microphone is heard by the
// others of the room whose speakers are on.
#include <csignal>

#include "platform/media/AudioMixer.h"
#include "platform/media/VoiceAudio.h"
#include "platform/net/voice/VoiceClient.h"
#include "tests/server/RemoteRoomFixture.h"
#include "tests/support/DiskAudioDevices.h"
#include "tests/support/DiskAudioFiles.h"

namespace {

using net::voice::ConnectionState;
using net::voice::LoginState;
using servertest::Lines;
using servertest::RemoteDevice;

// One player's voice side on top of its room device. Callbacks keep a reference to this object and
// write to `lines` and `error`, so it must not move. The sessions are declared after the client
// and are therefore released before it.
struct VoiceDevice {
    VoiceDevice(RemoteDevice& device, media::VoiceAudio* audio) : room(device), client(device.client, audio) {}
    RemoteDevice& room;
    net::VoiceClient client;
    std::shared_ptr<net::voice::LoginSession> login;
    std::shared_ptr<net::voice::ChannelSession> channel;
    Lines lines;  // "Ann: hi"
    std::string error;
};

class ServerVoiceClient : public servertest::RemoteRoomFixture {
protected:
    // A device in `room`, logged in and in the room's channel with text and audio.
    VoiceDevice& Talking(const std::string& nickName, const std::string& room, media::VoiceAudio* audio = nullptr) {
        // A deque keeps its elements in place when it grows at the end, so the references held by
        // callbacks and by the tests survive later calls.
        VoiceDevice& voice = voices.emplace_back(InRoom(nickName, room), audio);
        // The loop's updates drive the voice client, so StepUntil moves voice and rooms forward
        // together. The handler stays registered, so the loop must not be stepped once `voices` is
        // cleared.
        loop.onUpdate.Add([&voice] { voice.client.Service(); });
        LogIn(voice, nickName);
        EXPECT_TRUE(StepUntil([&] { return voice.login->State() == LoginState::LoggedIn; })) << voice.error;
        voice.channel = voice.login->GetChannelSession({"quiz", room, "voice.test"});
        // Added before connecting, so that no line arriving with the channel is missed.
        voice.channel->messageAdded.Add([&voice](const net::voice::ChannelTextMessage& m) {
            voice.lines.push_back(m.senderDisplayName + ": " + m.text);
        });
        voice.channel->BeginConnect(true, true, net::voice::TransmitPolicy::Yes,
                                    [&voice](const std::string& error) { voice.error = error; });
        // In once it is told of itself, which follows the channel's state.
        const std::string self = voice.login->Account().AccountName();
        EXPECT_TRUE(StepUntil([&] { return voice.channel->Participants().contains(self); })) << voice.error;
        return voice;
    }
    void LogIn(VoiceDevice& voice, const std::string& name) {
        // The name goes in twice: within the account's "guid-" part and as the display name that
        // others see before a line, as in "Ann: hi".
        voice.login = voice.client.GetLoginSession({"quiz", "guid-" + name, "voice.test", name});
        voice.login->BeginLogin([&voice](const std::string& error) { voice.error = error; });
    }
    bool AllSee(size_t participants) {
        // Devices in other channels count as satisfied. A participant count includes the device
        // itself, so two members see 2. The channel is dereferenced, so each entry must have been
        // through Talking first.
        return std::all_of(voices.begin(), voices.end(), [&](VoiceDevice& v) {
            return v.channel->Channel().name != "Quiz_V_1" || v.channel->Participants().size() == participants;
        });
    }

    std::deque<VoiceDevice> voices;
};

TEST_F(ServerVoiceClient, TheRoomsChannelHasItsMembersAndTheirLinesOnly) {
    VoiceDevice& ann = Talking("Ann", "Quiz_V_1");
    VoiceDevice& bob = Talking("Bob", "Quiz_V_1");
    VoiceDevice& cid = Talking("Cid", "Quiz_V_2");
    ASSERT_TRUE(StepUntil([&] { return AllSee(2); }));
    // AllSee passes over Cid's room, so it is checked separately: Cid sees only himself.
    EXPECT_EQ(cid.channel->Participants().size(), 1u);
    ann.channel->BeginSendText("hi", nullptr);
    cid.channel->BeginSendText("other room", nullptr);
    // Senders get their own lines back, so all three records reach one line, and a line crossing
    // between rooms would show in the comparisons.
    ASSERT_TRUE(StepUntil([&] { return bob.lines.size() == 1 && cid.lines.size() == 1 && ann.lines.size() == 1; }));
    EXPECT_EQ(bob.lines, Lines{"Ann: hi"});
    EXPECT_EQ(cid.lines, Lines{"Cid: other room"});
    ann.login->Logout();
    ASSERT_TRUE(StepUntil([&] {
        return bob.channel->Participants().size() == 1 && ann.login->State() == LoginState::LoggedOut;
    }));
    // The logout also clears the channel session that the test still holds: it is disconnected and
    // lists nobody.
    EXPECT_EQ(ann.channel->TextState(), ConnectionState::Disconnected);
    EXPECT_TRUE(ann.channel->Participants().empty());
}

TEST_F(ServerVoiceClient, AStoppingServerEndsTheLoginWithItsGoodbye) {
    VoiceDevice& ann = Talking("Ann", "Quiz_V_1");
    server.Signal(SIGTERM);
    // Ann asked for nothing here, so the logged-out state can only come from the server's stop.
    ASSERT_TRUE(StepUntil([&] { return ann.login->State() == LoginState::LoggedOut; }));
    EXPECT_EQ(ann.channel->AudioState(), ConnectionState::Disconnected);
    EXPECT_TRUE(log.Contains("Voice client: Ann logged out (the server said goodbye: closed by server)"));
    EXPECT_EQ(server.WaitForExit(), 0);
}

TEST_F(ServerVoiceClient, ADeviceWhoseRoomConnectionDropsLeavesTheChannel) {
    VoiceDevice& ann = Talking("Ann", "Quiz_V_1");
    VoiceDevice& bob = Talking("Bob", "Quiz_V_1");
    ASSERT_TRUE(StepUntil([&] { return AllSee(2); }));
    // Only the room connection is cut. The voice link is a separate one, so this shows that the
    // login depends on the room connection.
    ann.room.client.DropLink();
    ASSERT_TRUE(StepUntil([&] { return ann.login->State() == LoginState::LoggedOut; }));
    ASSERT_TRUE(StepUntil([&] { return bob.channel->Participants().size() == 1; }));
    // The wait for a size of 1 makes begin() valid, and the one left must be Bob himself.
    EXPECT_TRUE(bob.channel->Participants().begin()->second.isSelf);
}

class ServerVoiceAudio : public ServerVoiceClient, protected testsupport::DiskAudioDevices {
protected:
    ServerVoiceAudio() : DiskAudioDevices("server-voice-audio") {
        // The input file plays a 523 tone, the same one that is later looked for in the output
        // file.
        testsupport::WriteVoiceInput(inputFile, {{523, 30, 0.3}});
    }
    // `voices` belongs to a base class while the two audio objects are members here, so without
    // this the audio would be destroyed first and the clients would be left with dangling
    // pointers.
    ~ServerVoiceAudio() override { voices.clear(); }  // the clients let go of their audio before it goes

    media::VoiceAudio annAudio;
    media::VoiceAudio bobAudio;
};

TEST_F(ServerVoiceAudio, AnOpenMicrophoneIsHeardByTheRoom) {
    ASSERT_TRUE(mixerOpen);
    VoiceDevice& ann = Talking("Ann", "Quiz_V_1", &annAudio);
    VoiceDevice& bob = Talking("Bob", "Quiz_V_1", &bobAudio);
    ASSERT_TRUE(StepUntil([&] { return AllSee(2); }));
    // Bob's speakers are opened and the output's size is noted before Ann's microphone opens, so
    // the measured stretch begins ahead of her tone.
    bob.client.AudioOutputDevices().SetMuted(false);
    const auto from = std::filesystem::file_size(outputFile);
    ann.client.AudioInputDevices().SetMuted(false);
    const std::string annAccount = ann.login->Account().AccountName();
    ASSERT_TRUE(StepUntil([&] { return bob.channel->Participants().at(annAccount).speechDetected; }));
    // A second of output is kFrequency frames of 4 bytes each, so half of that is added to the
    // starting size. Waiting for the file to grow past it gives the analysis enough sound.
    const auto halfASecond = from + media::AudioMixer::kFrequency * 4 / 2;
    ASSERT_TRUE(StepUntil([&] { return std::filesystem::file_size(outputFile) > halfASecond; }));
    ann.client.AudioInputDevices().SetMuted(true);
    const std::vector<double> levels = testsupport::OutputToneLevels(outputFile, 523, 0.1, from);
    // max_element on an empty list would return end(), which must not be dereferenced.
    ASSERT_FALSE(levels.empty());
    // Only the loudest level has to pass, as the stretch may also hold silence from before the
    // tone arrived.
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 0.1) << "Bob heard Ann's tone";
}

}  // namespace
