#pragma once
// The sound manager of the main scene: background music and the effects other parts ask for by
// track, the player's two music switches in stored settings, the music buttons, and the lowering of
// every other sound while voice chat has the microphone or the speaker open.
// Music is audible only while "CanPlayBG" allows it and voice chat has not lowered it: every path
// that mutes or unmutes the music asks the same two flags.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Image.h"

class SFXManager : public engine::Component {
public:
    enum class SoundTrack {
        QuizBG = 0,
        BonusGameBG = 1,
        RegistrationBtn = 2,
        ImageScan = 3,
        CorrectAns = 4,
        WrongAns = 5,
        Multiplier = 6,
        DefaultBtn = 7,
    };

    struct AudioSourcesToMuteOnVoiceChat {
        AudioSourcesToMuteOnVoiceChat(engine::Ref<media::AudioSource> source, float volume)
            : audioSource(std::move(source)), initVolume(volume) {}
        engine::Ref<media::AudioSource> audioSource;
        float initVolume;
    };

    static engine::Ref<SFXManager> Instance;

    // Scene data.
    std::shared_ptr<media::AudioClip> quizbgSFX, bonusbgSFX, scanSFX, wrongAnsSFX, multiplierSFX, correctAnsSFX,
        defaultBtnSFX, registerBtnSFX;
    engine::Ref<media::AudioSource> bgAudioSource, btnsAudioSource, voicesAudioSource;
    engine::Ref<ui::Image> bgMusicChangeBtn_Ingame, bgMusicChangeBtn_Registratn;
    std::shared_ptr<media::Sprite> musicOnSprite, musicOffSprite;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void PlayBGSFX(SoundTrack _soundType);
    void PlayOneShotSound(SoundTrack _oneShotSoundType, bool isBGSFX);
    void StopAudio();
    void ChangeBGPlayStatus();
    void BgMusicAudioSourceActivationBtn();
    void EnableBgMusicAudioSource(bool active);
    void ActivateMusicBtn(bool val);
    void ChangeBackgroundMusicOnOff(bool state);

    const std::vector<AudioSourcesToMuteOnVoiceChat>& RecordedSources() const { return audioSourcesToMuteOnVoiceChat; }
    bool IsLoweredForVoiceChat() const { return loweredForVoiceChat_; }

private:
    void CheckVolumeStatusInStart();
    void FindAllAudioSources();
    // Mutes the music unless "CanPlayBG" is 1 and voice chat has not lowered it.
    void ApplyMusicMute();
    std::shared_ptr<media::AudioClip> EffectClip(SoundTrack track) const;

    std::vector<AudioSourcesToMuteOnVoiceChat> audioSourcesToMuteOnVoiceChat;
    bool loweredForVoiceChat_ = false;
    uint64_t duckingListener_ = 0;
    bool listening_ = false;
};
