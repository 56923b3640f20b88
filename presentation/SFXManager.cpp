/*
 * Plays music and effects through audio sources set in the scene, and mutes the music by a stored
 * setting combined with a voice-chat flag. Start settles the stored setting, begins the quiz music
 * and records the other sources with their volumes. Voice-chat events, heard between enable and
 * disable, then lower those sources and restore them from the recorded volumes.
 */
#include "presentation/SFXManager.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Prefs.h"
#include "presentation/VoiceChatMusicState.h"

engine::Ref<SFXManager> SFXManager::Instance;
// The program's one definition of this static event; a second one in another source file would
// break the link.
engine::Event<VoiceChatMusicState::BackgroundMusicStateChange> VoiceChatMusicState::changeBackgroundMusicState;

namespace {

constexpr float kBonusMusicVolume = 0.08f;
constexpr float kLoweredVolumeFactor = 0.2f;

}  // namespace

void SFXManager::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesObject); }

void SFXManager::OnEnable() {
    // Without this guard a repeated enable would overwrite duckingListener_, and the earlier
    // listener could no longer be removed.
    if (listening_) return;
    duckingListener_ = VoiceChatMusicState::changeBackgroundMusicState.Add([this](bool state) { ChangeBackgroundMusicOnOff(state); });
    listening_ = true;
}

void SFXManager::OnDisable() {
    if (!listening_) return;
    // The listener captures this, so one left registered could call into a destroyed manager.
    VoiceChatMusicState::changeBackgroundMusicState.Remove(duckingListener_);
    listening_ = false;
}

void SFXManager::Start() {
    CheckVolumeStatusInStart();
    PlayBGSFX(SoundTrack::QuizBG);
    FindAllAudioSources();
}

void SFXManager::CheckVolumeStatusInStart() {
    // On the first run the toggle turns a CanPlayBG of 0 into 1, so the music starts out allowed.
    // The marker keeps later runs from flipping the player's choice.
    if (io::Prefs::GetInt("PlayedFirstTime") == 0) {
        io::Prefs::SetInt("PlayedFirstTime", 1);
        ChangeBGPlayStatus();
    }
    ApplyMusicMute();
}

// Runs once, from Start, so a source created later is not lowered with the rest. A second call
// would append every source again, with whatever volume it has at that moment. The music source is
// left out because muting handles it.
void SFXManager::FindAllAudioSources() {
    for (media::AudioSource* source : engine::MainLoop::Current().FindObjectsOfType<media::AudioSource>()) {
        if (source == bgAudioSource.get() || source->internalSource) continue;
        audioSourcesToMuteOnVoiceChat.emplace_back(source, source->volume);
    }
}

void SFXManager::ApplyMusicMute() {
    if (bgAudioSource) bgAudioSource->SetMute(io::Prefs::GetInt("CanPlayBG") != 1 || loweredForVoiceChat_);
}

void SFXManager::StopAudio() {
    media::AudioSource* music = bgAudioSource.get();
    if (!music || !music->clip) return;
    if (music->isPlaying()) music->Stop();
    // With the clip gone, a second call returns at the check above.
    music->clip.reset();
}

void SFXManager::PlayBGSFX(SoundTrack _soundType) {
    StopAudio();
    media::AudioSource* music = bgAudioSource.get();
    if (!music) return;
    if (_soundType == SoundTrack::BonusGameBG) {
        music->clip = bonusbgSFX;
        music->SetVolume(kBonusMusicVolume);
    } else {
        music->clip = quizbgSFX;
        // A track that is neither of the two music values also plays the quiz clip, but at the
        // volume the source already has.
        if (_soundType == SoundTrack::QuizBG) music->SetVolume(1);
    }
    music->loop = true;
    music->Play();
    // Applied again after each change of track, so music started during voice chat or with the
    // setting off stays muted.
    ApplyMusicMute();
}

// Music tracks have no effect clip; the null they get makes PlayOneShotSound do nothing.
std::shared_ptr<media::AudioClip> SFXManager::EffectClip(SoundTrack track) const {
    switch (track) {
        case SoundTrack::RegistrationBtn: return registerBtnSFX;
        case SoundTrack::ImageScan: return scanSFX;
        case SoundTrack::CorrectAns: return correctAnsSFX;
        case SoundTrack::WrongAns: return wrongAnsSFX;
        case SoundTrack::Multiplier: return multiplierSFX;
        case SoundTrack::DefaultBtn: return defaultBtnSFX;
        default: return nullptr;
    }
}

void SFXManager::PlayOneShotSound(SoundTrack _oneShotSoundType, bool isBGSFX) {
    const auto clip = EffectClip(_oneShotSoundType);
    // isBGSFX chooses the source that plays the effect, not the clip.
    media::AudioSource* source = isBGSFX ? bgAudioSource.get() : btnsAudioSource.get();
    if (clip && source) source->PlayOneShot(clip);
}

void SFXManager::ChangeBGPlayStatus() {
    // Only 0 and 1 are flipped; another stored value stays as it is and keeps the music muted.
    const int canPlay = io::Prefs::GetInt("CanPlayBG");
    if (canPlay == 1) io::Prefs::SetInt("CanPlayBG", 0);
    else if (canPlay == 0) io::Prefs::SetInt("CanPlayBG", 1);
    ApplyMusicMute();
    io::Prefs::Save();
}

void SFXManager::BgMusicAudioSourceActivationBtn() {
    // A missing key counts as switched on, so the first press stores 1, flips it to 0 and turns
    // the music off.
    if (!io::Prefs::HasKey("BgMusicAudioSourceActive")) io::Prefs::SetInt("BgMusicAudioSourceActive", 1);
    const int active = io::Prefs::GetInt("BgMusicAudioSourceActive") != 1 ? 1 : 0;
    io::Prefs::SetInt("BgMusicAudioSourceActive", active);
    EnableBgMusicAudioSource(active == 1);
}

// This switch is separate from CanPlayBG: it enables the source itself, while the mute still
// follows the other two flags. Both buttons get the same face, so they agree on either screen.
void SFXManager::EnableBgMusicAudioSource(bool active) {
    if (bgAudioSource) {
        bgAudioSource->SetEnabled(active);
        ApplyMusicMute();
    }
    const auto face = active ? musicOnSprite : musicOffSprite;
    for (ui::Image* button : {bgMusicChangeBtn_Ingame.get(), bgMusicChangeBtn_Registratn.get()})
        if (button) button->sprite = face;
}

void SFXManager::ActivateMusicBtn(bool val) {
    ui::Image* button = bgMusicChangeBtn_Ingame.get();
    // Acts on the button's parent, so whatever else sits under that parent is shown or hidden with
    // it.
    if (button && button->gameObject().parent()) button->gameObject().parent()->SetActive(val);
}

// A state of true means normal sound, false means lowered for voice chat, hence the negations.
void SFXManager::ChangeBackgroundMusicOnOff(bool state) {
    engine::Log::Error("ChangeBackgroundMusicOnOff ", state ? "True" : "False");
    loweredForVoiceChat_ = !state;
    ApplyMusicMute();
    if (voicesAudioSource) voicesAudioSource->SetMute(!state);
    for (const AudioSourcesToMuteOnVoiceChat& recorded : audioSourcesToMuteOnVoiceChat) {
        media::AudioSource* source = recorded.audioSource.get();
        if (!source) continue;  // gone with its object
        // Scales from the recorded volume, not the current one, so repeated lowering does not add
        // up: 0.5 becomes 0.1 each time, and true brings back 0.5.
        source->SetVolume(state ? recorded.initVolume : recorded.initVolume * kLoweredVolumeFactor);
    }
}
