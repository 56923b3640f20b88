// The sound manager: music and effects by track, the two stored music switches, the music button, and
// voice chat lowering the other sounds, asserted on the sources and, once, on the mixed samples.
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/media/AudioMixer.h"
#include "presentation/SFXManager.h"
#include "presentation/VoiceChatMusicState.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

using Track = SFXManager::SoundTrack;

// Carries a name and no samples, which is enough where a test looks at the chosen clip or at a
// source's History().
std::shared_ptr<media::AudioClip> Named(const char* name) {
    return std::make_shared<media::AudioClip>(media::AudioClip{name, 1.0f});
}

// Builds a complete sound object and checks its effect on the sources. Start reads the stored
// switches during Build, so a test writes its Prefs first and calls Build afterwards; voice chat
// is then opened and closed through Duck.
class SoundManagerTest : public testsupport::EngineFixture {
protected:
    // A sound object as the main scene has it, plus one more scene source; Start runs at the first frame.
    SFXManager& Build() {
        auto* object = engine::GameObject::Create("Sound");
        auto* sound = object->AddComponent<SFXManager>();
        sound->quizbgSFX = Named("quiz");
        sound->bonusbgSFX = Named("bonus");
        sound->correctAnsSFX = Named("correct");
        sound->wrongAnsSFX = Named("wrong");
        sound->scanSFX = Named("scan");
        sound->registerBtnSFX = Named("register");
        sound->multiplierSFX = Named("multiplier");
        sound->defaultBtnSFX = Named("button");
        // Each source sits on its own child of the sound object, so destroying that object takes
        // them all with it.
        auto source = [&](const char* name) { return engine::GameObject::Create(name, object)->AddComponent<media::AudioSource>(); };
        sound->bgAudioSource = source("Music");
        sound->btnsAudioSource = source("Effects");
        sound->voicesAudioSource = source("Voices");
        // No field of the manager points to this source, so it can only be lowered if the manager
        // finds it by itself. Its volume of 0.5 tells scaling by 0.2 (0.1) from setting to 0.2.
        other = source("Other");
        other->volume = 0.5f;
        // The in-game button gets a parent of its own because ActivateMusicBtn switches that
        // parent, not the image.
        auto* button = engine::GameObject::Create("InGameMusic", object);
        sound->bgMusicChangeBtn_Ingame = engine::GameObject::Create("Button", button)->AddComponent<ui::Image>();
        sound->bgMusicChangeBtn_Registratn = engine::GameObject::Create("RegButton", object)->AddComponent<ui::Image>();
        // Two separate sprites, told apart by pointer when the button's face is checked.
        sound->musicOnSprite = std::make_shared<media::Sprite>();
        sound->musicOffSprite = std::make_shared<media::Sprite>();
        Frame();
        return *sound;
    }
    // The event carries whether the background music may be heard, the opposite of the chat being
    // open, hence the negation.
    static void Duck(bool open) { VoiceChatMusicState::changeBackgroundMusicState.Raise(!open); }

    io::TempDataFolder data;
    media::AudioSource* other = nullptr;
};

// The expected column comes down to one rule: muted when CanPlayBG is 0 or the chat is open at the
// end. What happens in between must not change that, so each action is tried against the switch
// and the chat.
TEST_F(SoundManagerTest, MusicIsAudibleOnlyWhenAllowedAndNotLoweredWhateverHappensAfter) {
    enum class Then { Nothing, TrackChange, ButtonTwice, ChatCloses };
    struct Case {
        int canPlayBG;
        bool chatOpen;
        Then then;
        bool muted;
    } cases[] = {
        {1, false, Then::Nothing, false},
        {0, false, Then::Nothing, true},
        {1, true, Then::Nothing, true},
        {1, false, Then::TrackChange, false},
        {0, false, Then::TrackChange, true},
        {1, true, Then::TrackChange, true},   // a new track keeps voice chat's lowering
        {1, false, Then::ButtonTwice, false},
        {0, false, Then::ButtonTwice, true},   // the button does not override the player's switch
        {1, true, Then::ButtonTwice, true},
        {1, true, Then::ChatCloses, false},
        {0, true, Then::ChatCloses, true},     // closing the chat does not unmute switched-off music
    };
    for (const Case& c : cases) {
        // The music button stores its own key, which would otherwise carry over from a ButtonTwice
        // row into the next.
        io::Prefs::DeleteAll();
        // Without this the manager would take the run for a first start and switch CanPlayBG to 1,
        // spoiling the rows with 0.
        io::Prefs::SetInt("PlayedFirstTime", 1);
        io::Prefs::SetInt("CanPlayBG", c.canPlayBG);
        SFXManager& sound = Build();
        if (c.chatOpen) Duck(true);
        switch (c.then) {
            case Then::Nothing: break;
            case Then::TrackChange: sound.PlayBGSFX(Track::BonusGameBG); break;
            case Then::ButtonTwice:
                // Two presses disable the source and enable it again, so the row ends where it
                // began and shows whether mute survived.
                sound.BgMusicAudioSourceActivationBtn();
                sound.BgMusicAudioSourceActivationBtn();
                break;
            case Then::ChatCloses: Duck(false); break;
        }
        Frame();
        const auto& music = *sound.bgAudioSource;
        const auto row = ::testing::Message() << "CanPlayBG " << c.canPlayBG << ", chat open " << c.chatOpen
                                              << ", then " << static_cast<int>(c.then);
        EXPECT_EQ(music.mute, c.muted) << row;
        // Silence has to come from mute alone: the source stays enabled and keeps playing, so
        // unmuting is enough to hear it.
        EXPECT_TRUE(music.enabled()) << row;
        EXPECT_TRUE(music.isPlaying()) << row;
        // The manager has to be gone before the next Build, because a second one removes its own
        // object while the first exists. The frame carries out the destruction.
        engine::Destroy(&sound.gameObject());
        Frame();
    }
}

// Bonus music is quiet at 0.08 and quiz music plays at 1. Tracks that are not music fall back to
// the quiz clip but leave the volume, so the level after CorrectAns is still the bonus one.
TEST_F(SoundManagerTest, TracksSetTheMusicClipAndVolume) {
    io::Prefs::SetInt("PlayedFirstTime", 1);
    SFXManager& sound = Build();
    auto& music = *sound.bgAudioSource;
    EXPECT_EQ(music.clip->name, "quiz");
    EXPECT_TRUE(music.loop);
    sound.PlayBGSFX(Track::BonusGameBG);
    EXPECT_EQ(music.clip->name, "bonus");
    EXPECT_FLOAT_EQ(music.volume, 0.08f);
    sound.PlayBGSFX(Track::CorrectAns);  // any other track: quiz music, volume unchanged
    EXPECT_EQ(music.clip->name, "quiz");
    EXPECT_FLOAT_EQ(music.volume, 0.08f);
    sound.PlayBGSFX(Track::QuizBG);
    EXPECT_FLOAT_EQ(music.volume, 1);
    // One play from Start, then a stop and a play for each of the three calls, even when the clip
    // stays the same, as in the last call.
    EXPECT_EQ(music.History(), (std::vector<std::string>{"play:quiz", "stop", "play:bonus", "stop", "play:quiz", "stop",
                                                         "play:quiz"}));
    // Stopping also drops the clip, so a later Play has nothing to resume.
    sound.StopAudio();
    EXPECT_EQ(music.clip, nullptr);
    EXPECT_FALSE(music.isPlaying());
}

// The second argument picks the source: false for the effects source, true for the music source.
// Eight tracks go in and six entries come out, because the two music tracks have no effect sound.
TEST_F(SoundManagerTest, EffectsPlayOnceOnTheirSource) {
    io::Prefs::SetInt("PlayedFirstTime", 1);
    SFXManager& sound = Build();
    for (Track track : {Track::QuizBG, Track::BonusGameBG, Track::RegistrationBtn, Track::ImageScan, Track::CorrectAns,
                        Track::WrongAns, Track::Multiplier, Track::DefaultBtn})
        sound.PlayOneShotSound(track, false);
    sound.PlayOneShotSound(Track::CorrectAns, true);
    EXPECT_EQ(sound.btnsAudioSource->History(),
              (std::vector<std::string>{"oneshot:register", "oneshot:scan", "oneshot:correct", "oneshot:wrong",
                                        "oneshot:multiplier", "oneshot:button"}));
    // Only the last entry is compared, since Start has already put the quiz music into this
    // history.
    EXPECT_EQ(sound.bgAudioSource->History().back(), "oneshot:correct");
}

// With no stored keys, Start records the first run and turns the music on. ChangeBGPlayStatus then
// flips the stored value and applies it to the source at once.
TEST_F(SoundManagerTest, TheFirstStartSwitchesTheMusicOn) {
    SFXManager& sound = Build();
    EXPECT_EQ(io::Prefs::GetInt("PlayedFirstTime"), 1);
    EXPECT_EQ(io::Prefs::GetInt("CanPlayBG"), 1);
    EXPECT_FALSE(sound.bgAudioSource->mute);
    sound.ChangeBGPlayStatus();
    EXPECT_EQ(io::Prefs::GetInt("CanPlayBG"), 0);
    EXPECT_TRUE(sound.bgAudioSource->mute);
    io::Prefs::SetInt("CanPlayBG", 7);  // neither on nor off: left as it is
    sound.ChangeBGPlayStatus();
    EXPECT_EQ(io::Prefs::GetInt("CanPlayBG"), 7);
}

// This button works on enabled(), apart from the mute that CanPlayBG and voice chat use. A missing
// key counts as on, so the first press stores 0 and the second 1.
TEST_F(SoundManagerTest, TheMusicButtonTogglesTheMusicSourceAndBothFaces) {
    io::Prefs::SetInt("PlayedFirstTime", 1);
    SFXManager& sound = Build();
    EXPECT_FALSE(io::Prefs::HasKey("BgMusicAudioSourceActive"));
    sound.BgMusicAudioSourceActivationBtn();
    EXPECT_EQ(io::Prefs::GetInt("BgMusicAudioSourceActive"), 0);
    EXPECT_FALSE(sound.bgAudioSource->enabled());
    EXPECT_EQ(sound.bgMusicChangeBtn_Ingame->sprite, sound.musicOffSprite);
    // Both faces change together, whichever screen is showing.
    EXPECT_EQ(sound.bgMusicChangeBtn_Registratn->sprite, sound.musicOffSprite);
    sound.BgMusicAudioSourceActivationBtn();
    EXPECT_EQ(io::Prefs::GetInt("BgMusicAudioSourceActive"), 1);
    EXPECT_TRUE(sound.bgAudioSource->enabled());
    EXPECT_EQ(sound.bgMusicChangeBtn_Ingame->sprite, sound.musicOnSprite);

    sound.ActivateMusicBtn(false);
    EXPECT_FALSE(sound.bgMusicChangeBtn_Ingame->gameObject().parent()->activeSelf());
    sound.ActivateMusicBtn(true);
    EXPECT_TRUE(sound.bgMusicChangeBtn_Ingame->gameObject().parent()->activeSelf());
}

// Lowering works from the volumes recorded at the start, not from the current ones, which is why
// opening twice is harmless and closing can restore them exactly.
TEST_F(SoundManagerTest, VoiceChatLowersEveryOtherSourceFromItsStartVolume) {
    io::Prefs::SetInt("PlayedFirstTime", 1);
    io::Prefs::SetInt("CanPlayBG", 1);
    SFXManager& sound = Build();
    const auto& recorded = sound.RecordedSources();
    ASSERT_EQ(recorded.size(), 3u);  // effects, voices and the other source; never the music
    for (const auto& r : recorded) EXPECT_NE(r.audioSource.get(), sound.bgAudioSource.get());

    Duck(true);
    // Opened again without closing: 0.5 * 0.2 = 0.1 must stay, where scaling the current volume
    // would give 0.02.
    Duck(true);
    EXPECT_FLOAT_EQ(other->volume, 0.5f * 0.2f);  // not 0.04 of it
    EXPECT_FLOAT_EQ(sound.btnsAudioSource->volume, 0.2f);
    // The voices source is muted and not merely lowered.
    EXPECT_TRUE(sound.voicesAudioSource->mute);
    EXPECT_TRUE(log.Contains("ChangeBackgroundMusicOnOff False"));

    // The record of this source outlives it, so closing the chat has to step over the empty
    // reference and still restore the rest.
    engine::Destroy(&other->gameObject());  // a recorded source that is gone is skipped
    Frame();
    Duck(false);
    EXPECT_FLOAT_EQ(sound.btnsAudioSource->volume, 1);
    EXPECT_FALSE(sound.voicesAudioSource->mute);
    EXPECT_FALSE(sound.bgAudioSource->mute);
    EXPECT_TRUE(log.Contains("ChangeBackgroundMusicOnOff True"));
}

// The first manager stays the Instance and keeps playing; the newcomer gives way together with the
// object it sits on.
TEST_F(SoundManagerTest, ASecondManagerRemovesItsOwnObject) {
    io::Prefs::SetInt("PlayedFirstTime", 1);
    SFXManager& first = Build();
    auto* second = engine::GameObject::Create("Sound2")->AddComponent<SFXManager>();
    // A Ref turns false once its object is destroyed, whereas a plain pointer could not be tested
    // after the frame.
    engine::Ref<engine::GameObject> secondObject(&second->gameObject());
    Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(SFXManager::Instance.get(), &first);
    EXPECT_TRUE(first.bgAudioSource->isPlaying());
}

// The mixed samples, written by SDL's disk driver: a loud square wave looping on the effects source
// comes out at a fifth of its level while voice chat is open.
TEST_F(SoundManagerTest, TheDiskDriverHearsTheOtherSoundsLowered) {
    const io::TempDir folder("disk-audio");
    std::filesystem::create_directories(folder.Path());
    const auto file = folder / "mix.raw";
    // SDL reads the variable when the device is opened, so it has to be set before Open.
    io::ScopedEnv output("SDL_DISKAUDIOFILE", file.c_str());
    ASSERT_TRUE(media::AudioMixer::Open("disk"));
    // One second of interleaved samples. The sign changes every 200 samples and the size stays at
    // 10000, so any stretch of the mix has its peak at the full level.
    std::vector<int16_t> square(media::AudioMixer::kFrequency * media::AudioMixer::kChannels);
    for (size_t i = 0; i < square.size(); ++i) square[i] = (i / 200) % 2 ? 10000 : -10000;
    auto loud = media::AudioClip::FromSamples(square, "square");
    ASSERT_NE(loud, nullptr);

    io::Prefs::SetInt("PlayedFirstTime", 1);
    io::Prefs::SetInt("CanPlayBG", 0);  // only the effect is heard
    SFXManager& sound = Build();
    // Set after Build, whose frame has already run Start, and before Play, which needs the clip
    // and the loop flag.
    sound.btnsAudioSource->clip = loud;
    sound.btnsAudioSource->loop = true;
    sound.btnsAudioSource->Play();

    // The loudest sample of what the device was given after `from` bytes, once 8192 more frames came.
    auto peakAfter = [&](std::uintmax_t from) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // A frame is 4 bytes: two channels of 16 bits. The audio thread writes the file on its
        // own, so the test waits for it to grow, up to the deadline.
        while (std::filesystem::file_size(file) < from + 8192 * 4 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        std::ifstream in(file, std::ios::binary);
        // Skips the first 4096 frames after the mark, as they may have been mixed before the
        // change took effect, and measures the 4096 after them.
        in.seekg(static_cast<std::streamoff>(from + 4096 * 4));
        std::vector<int16_t> mixed(4096 * 2);
        in.read(reinterpret_cast<char*>(mixed.data()), static_cast<std::streamsize>(mixed.size() * 2));
        int peak = 0;
        // Widened to int first, because the absolute value of -32768 does not fit in 16 bits.
        for (int16_t s : mixed) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    };
    // Each measurement starts from the file's size at that moment, so it sees only what was
    // written after the latest change.
    const int full = peakAfter(std::filesystem::file_size(file));
    Duck(true);
    const int lowered = peakAfter(std::filesystem::file_size(file));
    Duck(false);
    const int restored = peakAfter(std::filesystem::file_size(file));
    media::AudioMixer::Close();

    EXPECT_NEAR(full, 10000, 200);
    // 0.2 * 128 = 25.6 rounds to step 26, and 10000 * 26 / 128 is 2031. The margin of 200 leaves
    // room for a neighbouring step but not for an unlowered sound.
    EXPECT_NEAR(lowered, 10000 * 26 / 128, 200);  // 0.2 of the mixer's 128 volume steps
    EXPECT_NEAR(restored, 10000, 200);
}

}  // namespace
