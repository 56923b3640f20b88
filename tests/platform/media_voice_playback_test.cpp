// What the device hears, measured in the file SDL's disk driver writes: received frames come out as the tone
// they carry, two speakers are mixed, lost and reordered frames leave no gap, and nothing is heard while
// playback is off.
#include <algorithm>
#include <map>
#include <numeric>

#include "platform/media/VoiceEncoder.h"
#include "tests/support/VoiceAudioFixture.h"

namespace {

using media::VoiceAudio;

constexpr std::uintmax_t kBytesPerFrame = media::AudioMixer::kFrequency / 50 * 4;  // 20 ms of output

// Opus frames of a tone, numbered from 0.
std::vector<std::vector<uint8_t>> EncodedTone(double hertz, double seconds, double amplitude) {
    media::VoiceEncoder encoder;
    const auto tone = testsupport::ToneSamples({{hertz, seconds, amplitude}}, VoiceAudio::kSampleRate);
    std::vector<std::vector<uint8_t>> frames;
    for (size_t at = 0; at + VoiceAudio::kFrameSamples <= tone.size(); at += VoiceAudio::kFrameSamples)
        frames.push_back(encoder.Encode(std::span(tone).subspan(at, VoiceAudio::kFrameSamples)));
    return frames;
}

class VoicePlaybackTest : public testsupport::VoiceAudioFixture {
protected:
    VoiceAudio audio;

    // One frame to play: which speaker, its number and its packet.
    struct Sent {
        std::string speaker;
        uint32_t sequence;
        const std::vector<uint8_t>* packet;
    };

    // Plays `ticks` at the pace of the output, one tick per 20 ms the device writes, as frames would arrive
    // over the network; the output byte where the first tick was played.
    std::uintmax_t PlayPaced(const std::vector<std::vector<Sent>>& ticks) {
        const auto start = OutputBytes();
        for (size_t tick = 0; tick < ticks.size(); ++tick) {
            EXPECT_TRUE(WaitFor([&] { return OutputBytes() >= start + tick * kBytesPerFrame; }));
            for (const auto& sent : ticks[tick]) audio.Play(sent.speaker, sent.sequence, *sent.packet);
        }
        return start;
    }

    // One speaker's frames in order, one per tick.
    static std::vector<std::vector<Sent>> Stream(const std::string& speaker,
                                                 const std::vector<std::vector<uint8_t>>& frames) {
        std::vector<std::vector<Sent>> ticks;
        for (size_t i = 0; i < frames.size(); ++i) ticks.push_back({{speaker, static_cast<uint32_t>(i), &frames[i]}});
        return ticks;
    }

    // The tone's level in 40 ms windows of what was written from `start` on, once `seconds` more were written.
    std::vector<double> Heard(std::uintmax_t start, double hertz, double seconds) {
        WaitForOutput(start, seconds);
        return testsupport::OutputToneLevels(outputFile, hertz, 0.04, start);
    }

    static double Loudest(const std::vector<double>& levels) {
        return levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    }
    // The windows at or above `level`.
    static size_t CountAtLeast(const std::vector<double>& levels, double level) {
        return static_cast<size_t>(std::count_if(levels.begin(), levels.end(), [&](double l) { return l >= level; }));
    }
};

TEST_F(VoicePlaybackTest, ReceivedFramesAreHeardAtTheirLevelAndThenStop) {
    ASSERT_TRUE(mixerOpen);
    audio.SetPlaybackOn(true);
    EXPECT_TRUE(audio.IsPlaybackOn());
    const auto tone = EncodedTone(440, 0.6, 0.3);
    const auto start = PlayPaced(Stream("ada", tone));
    EXPECT_GT(audio.SpeakerEnergy("ada"), VoiceAudio::kSpeechLevel);
    EXPECT_EQ(audio.SpeakerEnergy("bob"), 0);
    const auto levels = Heard(start, 440, 1.2);
    EXPECT_NEAR(Loudest(levels), 0.3, 0.06);
    EXPECT_GE(CountAtLeast(levels, 0.2), 12u);  // about 0.6 s of the 1.2 s
    EXPECT_LT(Loudest(std::vector(levels.end() - 6, levels.end())), 0.01);  // quiet once it has played
    EXPECT_EQ(audio.SpeakerEnergy("ada"), 0);  // nothing left to hear
}

TEST_F(VoicePlaybackTest, TwoSpeakersAreMixed) {
    ASSERT_TRUE(mixerOpen);
    audio.SetPlaybackOn(true);
    const auto low = EncodedTone(440, 0.6, 0.25);
    const auto high = EncodedTone(700, 0.6, 0.25);
    auto ticks = Stream("ada", low);
    const auto other = Stream("bob", high);
    for (size_t i = 0; i < ticks.size(); ++i) ticks[i].push_back(other[i][0]);
    const auto start = PlayPaced(ticks);
    EXPECT_GT(audio.SpeakerEnergy("ada"), VoiceAudio::kSpeechLevel);
    EXPECT_GT(audio.SpeakerEnergy("bob"), VoiceAudio::kSpeechLevel);
    const auto lows = Heard(start, 440, 1.0);
    const auto highs = testsupport::OutputToneLevels(outputFile, 700, 0.04, start);
    EXPECT_NEAR(Loudest(lows), 0.25, 0.06);
    EXPECT_NEAR(Loudest(highs), 0.25, 0.06);
    size_t together = 0;
    for (size_t i = 0; i < std::min(lows.size(), highs.size()); ++i) together += lows[i] > 0.15 && highs[i] > 0.15;
    EXPECT_GE(together, 10u);
    audio.ForgetSpeaker("bob");
    EXPECT_EQ(audio.SpeakerEnergy("bob"), 0);
}

// Every fifth frame is lost, 17 comes before 16 and 24 comes twice: the decoder conceals the lost ones in
// their place and the jitter buffer puts the others back in order, so the tone carries on for its whole length
// without a silent window (without concealment it would end early by the lost frames' time).
TEST_F(VoicePlaybackTest, LostAndReorderedFramesLeaveNoGap) {
    ASSERT_TRUE(mixerOpen);
    audio.SetPlaybackOn(true);
    const auto tone = EncodedTone(440, 0.8, 0.3);
    auto ticks = Stream("ada", tone);
    for (size_t lost = 5; lost < ticks.size(); lost += 5) ticks[lost].clear();
    std::swap(ticks[16], ticks[17]);
    ticks[24].push_back(ticks[24][0]);
    const auto start = PlayPaced(ticks);
    auto levels = Heard(start, 440, 1.3);
    const auto first = std::find_if(levels.begin(), levels.end(), [](double l) { return l > 0.2; });
    ASSERT_NE(first, levels.end());
    const auto end = first + 18;  // 0.72 s of the 0.8 s tone, past its first window
    ASSERT_LE(end, levels.end());
    for (auto at = first; at != end; ++at) EXPECT_GT(*at, 0.05) << "window " << (at - levels.begin());
}

TEST_F(VoicePlaybackTest, NothingIsHeardWhilePlaybackIsOff) {
    ASSERT_TRUE(mixerOpen);
    const auto tone = EncodedTone(440, 0.8, 0.3);
    auto ticks = Stream("ada", tone);
    EXPECT_FALSE(audio.IsPlaybackOn());  // off until the speaker is turned on
    const auto offStart = PlayPaced(std::vector(ticks.begin(), ticks.begin() + 10));
    EXPECT_EQ(audio.SpeakerEnergy("ada"), 0);
    EXPECT_LT(Loudest(Heard(offStart, 440, 0.4)), 0.01);

    // Turned off in the middle, the rest of what was queued is not heard either.
    audio.SetPlaybackOn(true);
    const auto onStart = PlayPaced(std::vector(ticks.begin() + 10, ticks.begin() + 30));
    audio.SetPlaybackOn(false);
    const auto offAt = OutputBytes();
    PlayPaced(std::vector(ticks.begin() + 30, ticks.end()));
    EXPECT_GT(Loudest(Heard(onStart, 440, 0.4)), 0.2);
    // One mixer block (23 ms) may already have been mixed when playback went off.
    EXPECT_LT(Loudest(Heard(offAt + kBytesPerFrame * 3, 440, 0.4)), 0.01);
}

// The mixer may be closed and opened again (another driver, another output) while voice chat lives on.
TEST_F(VoicePlaybackTest, VoiceIsStillHeardAfterTheMixerOpensAgain) {
    ASSERT_TRUE(mixerOpen);
    audio.SetPlaybackOn(true);
    media::AudioMixer::Close();
    ASSERT_TRUE(media::AudioMixer::Open("disk"));
    const auto tone = EncodedTone(440, 0.4, 0.3);
    const auto start = PlayPaced(Stream("ada", tone));
    EXPECT_NEAR(Loudest(Heard(start, 440, 0.8)), 0.3, 0.06);
}

TEST_F(VoicePlaybackTest, PacketsThatAreNoOpusAreHarmless) {
    ASSERT_TRUE(mixerOpen);
    audio.SetPlaybackOn(true);
    const std::vector<uint8_t> junk(3000, 0xff);
    const std::vector<uint8_t> empty;
    for (uint32_t i = 0; i < 10; ++i) audio.Play("mallory", i, i % 2 ? junk : empty);
    EXPECT_EQ(audio.SpeakerEnergy("mallory"), 0);
}

}  // namespace
