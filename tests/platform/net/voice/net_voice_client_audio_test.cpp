// The voice client's audio on SDL's "disk" driver: the microphone is opened only while the input is unmuted, its
// frames go only into the channel the device transmits into while that channel's audio is connected, a listener
// whose speaker is on hears them in its output file, and speech is detected from what is heard (and captured).
// The audio devices run in real time, so the main loop is stepped by the wall clock here.
#include <algorithm>
#include <thread>

#include "platform/media/VoiceAudio.h"
#include "platform/net/voice/VoiceCore.h"
#include "tests/platform/net/voice/net_voice_client_fixture.h"
#include "tests/support/DiskAudioDevices.h"
#include "tests/support/DiskAudioFiles.h"

namespace {

using nettest::VoiceClientDevice;

constexpr double kTone = 440;
constexpr const char* kPositional = "Positional10.0.0.7";

class VoiceClientAudio : public nettest::VoiceClientFixture, protected testsupport::DiskAudioDevices {
protected:
    VoiceClientAudio() : DiskAudioDevices("voice-client-audio") {
        testsupport::WriteVoiceInput(inputFile, {{kTone, 30, 0.3}});
    }
    ~VoiceClientAudio() override {
        voices.clear();  // the clients let go of their audio before it goes
        if (listener) core.Voice().Close(listener);
    }

    // Steps the main loop by the wall clock for `seconds`, or until `done` holds; whether it held.
    bool RunFor(double seconds, const std::function<bool()>& done = [] { return false; }) {
        const auto start = std::chrono::steady_clock::now();
        auto last = start;
        while (!done()) {
            const auto now = std::chrono::steady_clock::now();
            if (now - start > std::chrono::duration<double>(seconds)) return false;
            loop.Step(std::chrono::duration<double>(now - last).count());
            last = now;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    // A raw member with audio of the room's channel and of kPositional: counts the frames relayed to it in each.
    void Listen(const std::string& room) {
        nettest::Device& cid = InRoom("Cid", room);
        listener = core.Voice().Open([this](const net::OutgoingVoiceMessage& m) {
            if (const auto* frame = std::get_if<net::msg::VoiceAudioRelayed>(&m.Message())) ++framesIn[frame->channel];
        });
        core.Voice().Receive(listener, net::msg::VoiceLogin{"acc-Cid", "Cid", Token(cid, "login", "Cid", "")});
        for (const std::string& channel : {room, std::string(kPositional)})
            core.Voice().Receive(listener, net::msg::VoiceJoin{channel, 0, true, false, false,
                                                                Token(cid, "connect", "Cid", channel)});
    }
    std::string Token(nettest::Device& device, const std::string& purpose, const std::string& name,
                      const std::string& channel) {
        device.client.RequestVoiceToken(purpose, name, channel);
        Frame();
        return device.client.LastVoiceToken().token;
    }
    bool Saw(VoiceClientDevice& device, const std::string& line) {
        return std::find(device.seen.begin(), device.seen.end(), line) != device.seen.end();
    }

    media::VoiceAudio annAudio;
    media::VoiceAudio bobAudio;
    net::ConnectionId listener = 0;
    std::map<std::string, int> framesIn;  // by channel
};

TEST_F(VoiceClientAudio, TheMicrophoneSendsOnlyWhileOpenAndIsHeardWhereTheSpeakerIsOn) {
    ASSERT_TRUE(mixerOpen);
    VoiceClientDevice& ann = InChannel("Ann", "Quiz_1", &annAudio);
    VoiceClientDevice& bob = InChannel("Bob", "Quiz_1", &bobAudio);
    Listen("Quiz_1");
    bob.client.AudioOutputDevices().SetMuted(false);
    EXPECT_TRUE(bobAudio.IsPlaybackOn());
    EXPECT_FALSE(annAudio.IsPlaybackOn()) << "the speaker starts muted";
    RunFor(0.5);
    EXPECT_FALSE(annAudio.IsCaptureOpen()) << "the microphone starts muted";
    EXPECT_EQ(framesIn["Quiz_1"], 0);

    ann.client.AudioInputDevices().SetMuted(false);
    EXPECT_TRUE(annAudio.IsCaptureOpen());
    const auto heardFrom = std::filesystem::file_size(outputFile);
    const net::voice::Participant& annAtBob = bob.channel->Participants().at(ann.login->Account().AccountName());
    ASSERT_TRUE(RunFor(5, [&] { return framesIn["Quiz_1"] >= 50 && annAtBob.speechDetected; }))
        << framesIn["Quiz_1"] << " frames";
    EXPECT_GT(annAtBob.audioEnergy, 0.25);
    EXPECT_TRUE(Saw(ann, "speech Ann on")) << "its own speech, from what it captures";

    ann.client.AudioInputDevices().SetMuted(true);
    EXPECT_FALSE(annAudio.IsCaptureOpen());
    const int sent = framesIn["Quiz_1"];
    bob.Take();
    RunFor(0.6);
    EXPECT_EQ(framesIn["Quiz_1"], sent) << "nothing after the microphone is muted";
    EXPECT_TRUE(log.Contains("Voice client: microphone muted after " + std::to_string(sent) + " audio frames sent"));
    EXPECT_FALSE(annAtBob.speechDetected);
    EXPECT_FALSE(Saw(bob, "speech Ann on"));
    const std::vector<double> levels = testsupport::OutputToneLevels(outputFile, kTone, 0.1, heardFrom);
    ASSERT_FALSE(levels.empty());
    EXPECT_GT(*std::max_element(levels.begin(), levels.end()), 0.1) << "Bob heard Ann's tone";
}

TEST_F(VoiceClientAudio, FramesGoOnlyIntoTheTransmittedChannelWhileItsAudioIsConnected) {
    ASSERT_TRUE(mixerOpen);
    VoiceClientDevice& ann = InChannel("Ann", "Quiz_1", &annAudio);
    Listen("Quiz_1");
    ann.channel->BeginSetAudioConnected(false, nullptr);
    ann.client.AudioInputDevices().SetMuted(false);
    RunFor(0.5);
    EXPECT_TRUE(annAudio.IsCaptureOpen());
    EXPECT_EQ(framesIn["Quiz_1"], 0);
    ann.channel->BeginSetAudioConnected(true, nullptr);
    ann.channel->SetTransmission();
    EXPECT_TRUE(RunFor(5, [&] { return framesIn["Quiz_1"] >= 10; }));

    const auto positional =
        ann.login->GetChannelSession({"quiz", kPositional, "voice.test", net::voice::ChannelType::Positional});
    positional->BeginConnect(true, false, net::voice::TransmitPolicy::Yes, nullptr);
    EXPECT_TRUE(RunFor(5, [&] { return framesIn[kPositional] >= 10; }));
    const int inRoom = framesIn["Quiz_1"];
    RunFor(0.3);
    EXPECT_EQ(framesIn["Quiz_1"], inRoom) << "the room's channel no longer gets Ann's frames";
    EXPECT_FALSE(ann.channel->IsTransmitting());

    ann.login->Logout();
    const int sent = framesIn[kPositional];
    RunFor(0.3);
    EXPECT_EQ(framesIn[kPositional], sent) << "nothing after the logout";
}

TEST_F(VoiceClientAudio, FramesThatAreNoBase64AreDroppedAndLoggedOnce) {
    ASSERT_TRUE(mixerOpen);
    VoiceClientDevice& bob = InChannel("Bob", "Quiz_1", &bobAudio);
    bob.client.AudioOutputDevices().SetMuted(false);
    Listen("Quiz_1");
    core.Voice().Receive(listener, net::msg::VoiceSetAudio{"Quiz_1", true, true});
    for (uint32_t sequence = 0; sequence < 5; ++sequence)
        core.Voice().Receive(listener, net::msg::VoiceAudioFrame{"Quiz_1", sequence, "not*base64"});
    Frames(2);
    EXPECT_EQ(log.Count("Voice client: malformed audio frames from acc-Cid are dropped"), 1);
    EXPECT_FALSE(bob.channel->Participants().at("acc-Cid").speechDetected);
}

}  // namespace
