#pragma once
// Background music and sound effects that other parts of the game ask for by track.
#include <map>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/AudioSource.h"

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

    static engine::Ref<SFXManager> Instance;

    engine::Ref<media::AudioSource> bgAudioSource;   // scene data
    engine::Ref<media::AudioSource> sfxAudioSource;  // scene data
    std::map<SoundTrack, std::shared_ptr<media::AudioClip>> clips;  // scene data

    void Awake() override;

    // Plays a track's effect once on the effects source.
    void PlayOneShotSound(SoundTrack track, bool lowerBackground);
    // Makes a track the looping background music.
    void PlayBGSFX(SoundTrack track);
};
