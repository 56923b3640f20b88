// The microphone on SDL's disk driver: a tone in the input file gives Opus frames that decode to it (and that
// are heard when played back), silence and faint noise give none, and a closed capture gives none and lets go
// of the device.
#include <algorithm>
#include <fstream>
#include <optional>
#include <string>

#include "platform/media/SilenceGate.h"
#include "platform/media/VoiceDecoder.h"
#include "tests/support/VoiceAudioFixture.h"

namespace {

using media::VoiceAudio;
using testsupport::ToneSegment;

class VoiceCaptureTest : public testsupport::VoiceAudioFixture {
protected:
    VoiceAudio audio;

    // The frames taken until `count` came or `seconds` passed.
    std::vector<media::VoiceFrame> TakeUntil(size_t count, double seconds) {
        std::vector<media::VoiceFrame> frames;
        WaitFor(
            [&] {
                for (auto& frame : audio.TakeFrames()) frames.push_back(std::move(frame));
                return frames.size() >= count;
            },
            seconds);
        return frames;
    }

    // How far this process has read the microphone's input file, from /proc; none while it is not open.
    std::optional<long> InputFilePosition() const {
        for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            if (std::filesystem::read_symlink(entry.path(), error) != inputFile) continue;
            std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
            std::string key;
            long position = 0;
            while (info >> key >> position)
                if (key == "pos:") return position;
        }
        return std::nullopt;
    }
    bool InputFileHeld() const { return InputFilePosition().has_value(); }

    // The peak level of the tone at `hertz` in a frame's decoded samples.
    static double ToneIn(const media::VoiceFrame& frame, double hertz) {
        media::VoiceDecoder decoder;
        std::vector<int16_t> samples(VoiceAudio::kFrameSamples);
        decoder.Decode(frame.opus, samples);
        return testsupport::ToneLevels(samples, VoiceAudio::kSampleRate, 1, hertz, 0.02).at(0);
    }
};

TEST_F(VoiceCaptureTest, AToneGivesFramesThatDecodeToIt) {
    ASSERT_TRUE(mixerOpen);
    testsupport::WriteVoiceInput(inputFile, {{440, 0.4, 0.3}});
    ASSERT_TRUE(audio.OpenCapture());
    EXPECT_TRUE(audio.IsCaptureOpen());
    const auto frames = TakeUntil(20, 5);
    ASSERT_GE(frames.size(), 20u);
    std::vector<int16_t> decoded;
    media::VoiceDecoder decoder;
    for (const auto& frame : frames) {
        EXPECT_GT(frame.energy, VoiceAudio::kSpeechLevel);
        EXPECT_LE(frame.opus.size(), 120u);
        std::vector<int16_t> samples(VoiceAudio::kFrameSamples);
        ASSERT_GT(decoder.Decode(frame.opus, samples), 0);
        decoded.insert(decoded.end(), samples.begin(), samples.end());
    }
    const auto levels = testsupport::ToneLevels(decoded, VoiceAudio::kSampleRate, 1, 440, 0.1);
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), 0.3, 0.05);
    EXPECT_GT(audio.CaptureEnergy(), VoiceAudio::kSpeechLevel);
}

// What comes before a short tone is never sent: only the tone's 10 frames and the gate's hang-over after it.
TEST_F(VoiceCaptureTest, SilenceAndFaintNoiseGiveNoFrames) {
    ASSERT_TRUE(mixerOpen);
    for (double before : {0.0, 0.003}) {
        SCOPED_TRACE(before);
        testsupport::WriteVoiceInput(inputFile, {{300, 0.4, before}, {440, 0.2, 0.3}, {300, 0.4, before}});
        ASSERT_TRUE(audio.OpenCapture());
        const auto frames = TakeUntil(100, 1.15);
        audio.CloseCapture();
        EXPECT_GE(frames.size(), 10u);
        EXPECT_LE(frames.size(), 10u + media::SilenceGate::kHangoverFrames + 1);
        ASSERT_FALSE(frames.empty());
        EXPECT_GT(frames.front().energy, VoiceAudio::kSpeechLevel);
    }
}

TEST_F(VoiceCaptureTest, AClosedCaptureGivesNothingAndLetsGoOfTheDevice) {
    ASSERT_TRUE(mixerOpen);
    testsupport::WriteVoiceInput(inputFile, {{440, 2.0, 0.3}});
    EXPECT_TRUE(TakeUntil(1, 0.1).empty());  // never opened
    ASSERT_TRUE(audio.OpenCapture());
    EXPECT_TRUE(InputFileHeld());
    EXPECT_FALSE(TakeUntil(3, 5).empty());
    audio.CloseCapture();
    EXPECT_FALSE(audio.IsCaptureOpen());
    EXPECT_FALSE(InputFileHeld());
    EXPECT_EQ(audio.CaptureEnergy(), 0);
    EXPECT_TRUE(TakeUntil(1, 0.3).empty());  // the file still holds tone, but nothing is read
    audio.CloseCapture();                     // closing twice is harmless
    ASSERT_TRUE(audio.OpenCapture());         // and the device opens again
    EXPECT_FALSE(TakeUntil(1, 5).empty());
}

// A main loop that stalls gets the newest 400 ms afterwards, not a burst of everything it missed.
TEST_F(VoiceCaptureTest, AfterAStallOnlyTheNewestFramesAreTaken) {
    ASSERT_TRUE(mixerOpen);
    testsupport::WriteVoiceInput(inputFile, {{440, 0.5, 0.3}, {660, 0.6, 0.3}});
    ASSERT_TRUE(audio.OpenCapture());
    constexpr long kFrameBytes = VoiceAudio::kFrameSamples * sizeof(int16_t);
    // Until 25 frames of the first tone and 20 of the second were captured.
    ASSERT_TRUE(WaitFor([&] { return InputFilePosition().value_or(0) >= 45 * kFrameBytes; }));
    const auto frames = audio.TakeFrames();
    ASSERT_GE(frames.size(), 19u);
    EXPECT_LE(frames.size(), 21u);
    EXPECT_GT(ToneIn(frames.front(), 660), 0.1);
    EXPECT_LT(ToneIn(frames.front(), 440), 0.05);
}

// The whole road on one device: its own frames, played back as a speaker, come out in the output file.
TEST_F(VoiceCaptureTest, ACapturedToneIsHeardWhenPlayedBack) {
    ASSERT_TRUE(mixerOpen);
    testsupport::WriteVoiceInput(inputFile, {{0, 0.2, 0}, {523, 0.6, 0.3}});
    audio.SetPlaybackOn(true);
    const auto start = OutputBytes();
    ASSERT_TRUE(audio.OpenCapture());
    uint32_t sequence = 0;
    WaitFor([&] {
        for (const auto& frame : audio.TakeFrames()) audio.Play("self", sequence++, frame.opus);
        return OutputBytes() >= start + kOutputBytesPerSecond * 13 / 10;
    });
    EXPECT_GE(sequence, 30u);
    const auto levels = testsupport::OutputToneLevels(outputFile, 523, 0.04, start);
    ASSERT_FALSE(levels.empty());
    EXPECT_NEAR(*std::max_element(levels.begin(), levels.end()), 0.3, 0.06);
    EXPECT_LT(levels.front(), 0.01);  // the silence before it
}

TEST_F(VoiceCaptureTest, AMissingInputFileIsRefusedWithALogLine) {
    ASSERT_TRUE(mixerOpen);
    EXPECT_FALSE(audio.OpenCapture());
    EXPECT_FALSE(audio.IsCaptureOpen());
    EXPECT_TRUE(log.Contains("the microphone cannot open"));
}

}  // namespace
