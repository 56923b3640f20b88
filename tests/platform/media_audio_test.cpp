// Audio sources: what they record, clips decoded on the mixer, and the volume and mute of the sounds
// they have started.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include "platform/engine/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestArchives.h"

namespace {

// These members are initialised after the base fixture's constructor and before SetUp, so the
// engine must be ready by then. The source belongs to its game object; the reference dangles once
// that object is destroyed.
class AudioSourceTest : public testsupport::EngineFixture {
protected:
    media::AudioSource& source = *engine::GameObject::Create("Speaker")->AddComponent<media::AudioSource>();
    std::shared_ptr<media::AudioClip> tone = media::AudioClip::Decode(testsupport::MakeWav(2), "tone");
};

TEST_F(AudioSourceTest, ClipsDecodeToTheMixersFormatWithTheirLength) {
    ASSERT_NE(tone, nullptr);
    EXPECT_NEAR(tone->length, 2.0, 0.01);
    EXPECT_NE(tone->samples, nullptr);
    EXPECT_NE(media::AudioClip::LoadResource("Sounds/CorrectAns.ogg"), nullptr);
    // Starting with RIFF is not enough: bytes that cannot be decoded give null and a log line with
    // the given name.
    EXPECT_EQ(media::AudioClip::Decode("RIFF but nothing more", "junk"), nullptr);
    EXPECT_TRUE(log.Contains("junk is not a readable sound"));
}

TEST_F(AudioSourceTest, RecordsEachRequestWithItsVolumeAndMute) {
    source.clip = tone;
    source.SetVolume(0.5f);
    source.Play();
    source.SetMute(true);
    source.PlayOneShot(tone);
    // A null clip leaves no record, so four requests give three entries.
    source.PlayOneShot(nullptr);
    source.Stop();
    const auto& records = source.Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].action, "play");
    EXPECT_EQ(records[0].volume, 0.5f);
    // A record holds the state at the time of its request: the later SetMute does not change the
    // first one.
    EXPECT_FALSE(records[0].mute);
    EXPECT_EQ(records[1].action, "oneshot");
    EXPECT_TRUE(records[1].mute);
    EXPECT_EQ(source.History(), (std::vector<std::string>{"play:tone", "oneshot:tone", "stop"}));
}

TEST_F(AudioSourceTest, VolumeMutePauseAndStopReachEverySoundTheSourceStarted) {
    source.clip = tone;
    source.loop = true;
    source.Play();
    source.PlayOneShot(tone, 0.5f);
    ASSERT_TRUE(source.isPlaying());
    std::vector<int> channels;
    // Passing -1 asks SDL_mixer for the number of channels without changing it, as -1 does for
    // Mix_Volume below.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (media::AudioMixer::Owns(channel, &source)) channels.push_back(channel);
    ASSERT_EQ(channels.size(), 2u);
    auto volumes = [&] {
        std::vector<int> v;
        for (int channel : channels) v.push_back(Mix_Volume(channel, -1));
        return v;
    };
    // The one-shot's own 0.5 multiplies the source volume: 128 and 64 at volume 1, then 64 and 32
    // at volume 0.5.
    EXPECT_EQ(volumes(), (std::vector<int>{MIX_MAX_VOLUME, MIX_MAX_VOLUME / 2}));
    source.volume = 0.5f;  // a plain field write is applied at the next frame
    Frame();
    EXPECT_EQ(volumes(), (std::vector<int>{MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME / 4}));
    source.SetMute(true);
    // SetMute reaches the channels at once, with no frame in between, unlike the field write
    // above.
    EXPECT_EQ(volumes(), (std::vector<int>{0, 0}));

    // Disabling pauses the channels instead of halting them, so enabling can resume both sounds.
    source.SetEnabled(false);
    for (int channel : channels) EXPECT_TRUE(Mix_Paused(channel));
    source.SetEnabled(true);
    for (int channel : channels) EXPECT_FALSE(Mix_Paused(channel));

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Stop gives up the channel as well as the sound, so a later owner is not affected by this
    // source.
    EXPECT_FALSE(media::AudioMixer::Owns(channels[0], &source));
    // No use of source may follow this line; the loop below works on the channel numbers alone.
    engine::Destroy(&source.gameObject());
    Frame();
    for (int channel : channels) EXPECT_FALSE(Mix_Playing(channel));
}

}  // namespace
