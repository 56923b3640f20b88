// The voice codec and level: a tone survives Opus at the speech bit rate, packets from the network that are
// not one frame of Opus are refused, the level scale and the silence gate's hang-over.
#include <gtest/gtest.h>

#include <opus.h>

#include <algorithm>

#include "platform/media/SilenceGate.h"
#include "platform/media/VoiceAudio.h"
#include "platform/media/VoiceDecoder.h"
#include "platform/media/VoiceEncoder.h"
#include "platform/media/VoiceLevel.h"
#include "tests/support/DiskAudioFiles.h"

namespace {

using media::VoiceAudio;
// Samples in one 20 ms mono frame, the unit that the codec and level tests work in.
constexpr size_t kFrame = VoiceAudio::kFrameSamples;

std::vector<int16_t> Tone(double hertz, double seconds, double amplitude) {
    return testsupport::ToneSamples({{hertz, seconds, amplitude}}, VoiceAudio::kSampleRate);
}

TEST(VoiceCodecTest, AToneComesBackAtItsLevelInSmallPackets) {
    media::VoiceEncoder encoder;
    media::VoiceDecoder decoder;
    const auto tone = Tone(440, 1.0, 0.3);
    std::vector<int16_t> decoded;
    // Only whole frames are encoded: 1.0 s in 20 ms steps gives 50 packets, and a shorter rest
    // would be left out.
    for (size_t at = 0; at + kFrame <= tone.size(); at += kFrame) {
        const auto packet = encoder.Encode(std::span(tone).subspan(at, kFrame));
        ASSERT_FALSE(packet.empty());
        EXPECT_LE(packet.size(), 120u);
        std::vector<int16_t> frame(kFrame);
        ASSERT_EQ(decoder.Decode(packet, frame), static_cast<int>(kFrame));
        decoded.insert(decoded.end(), frame.begin(), frame.end());
    }
    const auto levels = testsupport::ToneLevels(decoded, VoiceAudio::kSampleRate, 1, 440, 0.1);
    ASSERT_EQ(levels.size(), 10u);
    // Window 0 is left out because the codec's start-up delay falls into it and can pull its level
    // down.
    for (size_t i = 1; i < levels.size(); ++i) EXPECT_NEAR(levels[i], 0.3, 0.05) << "window " << i;
    // Window 5 lies in the middle of the tone. Hardly any 1000 Hz there shows that the tone itself
    // came back, not just sound of the same loudness.
    EXPECT_LT(testsupport::ToneLevels(decoded, VoiceAudio::kSampleRate, 1, 1000, 0.1)[5], 0.01);
}

TEST(VoiceCodecTest, RefusesWhatIsNotOneFrameOfOpus) {
    media::VoiceDecoder decoder;
    std::vector<int16_t> out(kFrame);
    EXPECT_EQ(decoder.Decode({}, out), 0);
    const std::vector<uint8_t> oversized(2000, 0x55);
    EXPECT_EQ(decoder.Decode(oversized, out), 0);
    // A valid packet of 60 ms does not fit a 20 ms frame.
    int error = 0;
    // libopus is called directly to get a well-formed packet that is simply too long: 3 * kFrame
    // samples in one packet.
    OpusEncoder* longFrames = opus_encoder_create(VoiceAudio::kSampleRate, 1, OPUS_APPLICATION_VOIP, &error);
    ASSERT_EQ(error, OPUS_OK);
    const auto tone = Tone(440, 0.06, 0.3);
    std::vector<uint8_t> packet(400);
    const int bytes = opus_encode(longFrames, tone.data(), 3 * static_cast<int>(kFrame), packet.data(), 400);
    // Destroyed before the assertion on `bytes`, which would leave the test early and leak the
    // encoder. A negative `bytes` is an Opus error and must not reach the resize.
    opus_encoder_destroy(longFrames);
    ASSERT_GT(bytes, 0);
    packet.resize(static_cast<size_t>(bytes));
    EXPECT_EQ(decoder.Decode(packet, out), 0);
    // Concealment always gives a whole frame.
    EXPECT_EQ(decoder.Conceal(out), static_cast<int>(kFrame));
}

// The scale is linear in decibels over 60 dB, level = 1 + dBFS / 60: -20 dBFS gives 1 - 20/60 =
// 2/3, and -66 dBFS would be negative and is held at 0. The constant samples have equal peak and
// mean level.
TEST(VoiceLevelTest, FollowsDecibelsFromSilenceToFullScale) {
    const std::vector<int16_t> silence(kFrame, 0);
    const std::vector<int16_t> fullScale(kFrame, 32767);
    const std::vector<int16_t> tenthOfFullScale(kFrame, 3277);  // -20 dBFS
    const std::vector<int16_t> belowTheFloor(kFrame, 16);       // about -66 dBFS
    EXPECT_EQ(media::VoiceLevel(silence), 0);
    EXPECT_NEAR(media::VoiceLevel(fullScale), 1, 0.001);
    EXPECT_NEAR(media::VoiceLevel(tenthOfFullScale), 2.0 / 3, 0.01);
    EXPECT_EQ(media::VoiceLevel(belowTheFloor), 0);
    EXPECT_EQ(media::VoiceLevel({}), 0);
    // A quiet voice passes the speech level, a faint hiss does not.
    EXPECT_GT(media::VoiceLevel(Tone(300, 0.02, 0.05)), VoiceAudio::kSpeechLevel);
    EXPECT_LT(media::VoiceLevel(Tone(300, 0.02, 0.003)), VoiceAudio::kSpeechLevel);
}

// Traced: 0.1 is held back, 0.6 opens the gate, five of the seven 0.2 frames still pass and two do
// not, then 0.7 opens it again and the 0.1 after it passes.
TEST(SilenceGateTest, OpensOnSpeechAndHoldsForTheHangover) {
    media::SilenceGate gate(0.5f);
    std::string passed;
    for (float level : {0.1f, 0.6f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.7f, 0.1f})
        passed += gate.Pass(level) ? "1" : "0";
    EXPECT_EQ(passed, "01111110011");
    // The hang-over of the 0.7 frame is still running here, so without the reset the next quiet
    // frame would pass.
    gate.Reset();
    EXPECT_FALSE(gate.Pass(0.1f));
}

}  // namespace
