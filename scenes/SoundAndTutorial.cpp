/*
 * Builds the main scene's sound and tutorial objects and wires their buttons. BuildSound comes
 * first: it returns the SFXManager with its clips, sources and sprites, and BuildMusicButtons then
 * reads a sprite from it and stores the button faces in it. BuildTutorialPanel is independent of
 * both; it creates a TutorialMngr, fills its fields with the views and controls, and hands it to
 * the registration manager. The button handlers hold engine::Ref handles and test them before
 * calling.
 */
#include "scenes/SoundAndTutorial.h"

#include "content/ContentSelection.h"
#include "content/InterfaceText.h"
#include "content/UpdateAPIManager.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/io/Prefs.h"
#include "platform/media/VideoPlayer.h"
#include "platform/rx/Observable.h"
#include "presentation/CheckUpdateVideo.h"
#include "presentation/SFXManager.h"
#include "presentation/TutorialMngr.h"
#include "presentation/VoiceOverDucking.h"
#include "presentation/VoicesCtrl.h"
#include "quiz/GameUIMngr.h"
#include "room/RegistrationMngr.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneSounds.h"

namespace scenes {
namespace {

using namespace palette;

// An object without a ui::Button is passed over silently, so AddButton has to come before this
// call.
template <class Fn>
void OnClick(engine::GameObject& object, Fn fn) {
    if (auto* button = object.GetComponent<ui::Button>()) button->onClick.Add(std::move(fn));
}

// A "Music" button with the music face at its right; a press toggles the music source. The face's
// parent is the button, which the sound manager shows in a room only.
ui::Image* MusicButton(engine::GameObject& parent, float x, float y, SFXManager& sound) {
    auto* button = Box("MusicButton", &parent, x, y, 200, 80);
    AddButton(*button, kInk, "", 30, kWhite);
    // The caption and the face lie over the button. With raycastTarget off they let a press
    // through to it.
    AddLabel(*Box("Caption", button, 10, 0, 120, 80), Caption{"musicBtnTxt"}, 32, kWhite)->raycastTarget = false;
    // The sprite is read once, here, so musicOnSprite must already be set on the manager.
    auto* face = AddImage(*Box("Face", button, 130, 10, 60, 60), kGold, sound.musicOnSprite);
    face->raycastTarget = false;
    engine::Ref<SFXManager> target(&sound);
    OnClick(*button, [target] {
        if (target) target->BgMusicAudioSourceActivationBtn();
    });
    return face;
}

}  // namespace

SFXManager& BuildSound(engine::GameObject& managers) {
    auto* object = engine::GameObject::Create("Sound", &managers);
    auto* sound = object->AddComponent<SFXManager>();
    // A missing file leaves its field null and the building goes on.
    sound->quizbgSFX = SoundClip("QuizBG");
    sound->bonusbgSFX = SoundClip("BonusGameBG");
    sound->registerBtnSFX = SoundClip("RegistrationBtn");
    sound->scanSFX = SoundClip("ImageScan");
    sound->correctAnsSFX = SoundClip("CorrectAns");
    sound->wrongAnsSFX = SoundClip("WrongAns");
    sound->multiplierSFX = SoundClip("Multiplier");
    sound->defaultBtnSFX = SoundClip("DefaultBtn");
    // The three sources start without a clip and sit on separate children, so music, effects and
    // voices can play together and have their own volume.
    sound->bgAudioSource = SoundSource("Music", *object);
    sound->btnsAudioSource = SoundSource("Effects", *object);
    sound->voicesAudioSource = SoundSource("Voices", *object);
    sound->musicOnSprite = Artwork::Tick();
    sound->musicOffSprite = Artwork::Cross();
    // These two copy the source pointers, so they must come after the sources are made. VoicesCtrl
    // shares the voice source with the manager, and the ducking works on the music source.
    object->AddComponent<VoicesCtrl>()->audioSource = sound->voicesAudioSource;
    object->AddComponent<VoiceOverDucking>()->music = sound->bgAudioSource;
    return *sound;
}

void GiveScreenSounds(GameUIMngr& screen) {
    // The source is a child of the screen's own object, apart from the manager's three under
    // "Sound".
    screen.audioSource = SoundSource("ScreenSound", screen.gameObject());
    screen.btnSound = SoundClip("Click");
    screen.notifictnSound = SoundClip("Notification");
    screen.gameWinSound = SoundClip("GameWin");
}

void BuildMusicButtons(SFXManager& sound, engine::GameObject& gameHeader, engine::GameObject& registrationCanvas) {
    sound.bgMusicChangeBtn_Ingame = MusicButton(gameHeader, 660, 35, sound);
    // MusicButton returns the face, so the whole button is hidden through its parent; hiding the
    // face alone would leave the caption and the background. The registration button stays shown.
    Hidden(sound.bgMusicChangeBtn_Ingame->gameObject().parent());
    sound.bgMusicChangeBtn_Registratn = MusicButton(registrationCanvas, 380, 40, sound);

    // The stored mute switch "CanPlayBG", kept across starts; its caption follows the stored value.
    auto* mute = Box("MuteMusicButton", &registrationCanvas, 60, 1720, 300, 80);
    mute->SetAsFirstSibling();  // under the registration canvas's own views, like the tutorial button
    AddButton(*mute, kInk, content::InterfaceText("muteMusicBtnTxt"), 32, kWhite);
    // AddButton makes the "Caption" child, which is dereferenced here without a test, so the
    // button must be added first.
    engine::Ref<ui::Text> caption(mute->FindChild("Caption")->GetComponent<ui::Text>());
    // Reading the stored value every frame keeps the caption right whoever changes it, so the
    // press handler below has no caption to update. AddTo ties the subscription to the sound
    // manager's life.
    rx::EveryUpdate()
        .Subscribe([caption](int64_t) {
            // A stored 1 gives "muteMusicBtnTxt"; any other value, such as 0, gives
            // "musicMutedTxt".
            const bool playing = io::Prefs::GetInt("CanPlayBG") == 1;
            if (caption) caption->text = content::InterfaceText(playing ? "muteMusicBtnTxt" : "musicMutedTxt");
        })
        .AddTo(sound);
    engine::Ref<SFXManager> target(&sound);
    OnClick(*mute, [target] {
        if (target) target->ChangeBGPlayStatus();
    });
}

void BuildTutorialPanel(engine::GameObject& canvas, engine::GameObject& registrationCanvas, RegistrationMngr& registration,
                        UpdateAPIManager& content) {
    // The two views and the controls are children of this holder and, like it, start hidden. A
    // view therefore shows only when both it and the holder are active.
    auto* holder = Hidden(Fill("TutorialPanel", &canvas));
    AddImage(*holder, kShade);
    // The manager stays active while its panel is hidden, so a show can start from a closed panel.
    auto* manager = engine::GameObject::Create("Tutorial", &canvas)->AddComponent<TutorialMngr>();
    manager->tutorialVideoHolder = holder;

    // 1080 by 608 is a 16:9 frame across the full portrait width (1080 * 9 / 16 = 607.5).
    auto* gameView = Hidden(Box("GameTutorial", holder, 0, 560, 1080, 608));
    auto* player = gameView->AddComponent<media::VideoPlayer>();
    // The player draws into the image on its own object; preserveAspect keeps a video of another
    // shape from being stretched to the box.
    player->targetImage = AddImage(*gameView, kWhite);
    player->targetImage->preserveAspect = true;
    auto* watcher = gameView->AddComponent<CheckUpdateVideo>();
    watcher->thisMediaPlayer = player;
    watcher->isTutorialVideo = true;
    manager->tutorialMediaPlayer = player;
    manager->gameTutorialVideo = gameView;
    engine::Ref<UpdateAPIManager> paths(&content);
    // A function and not a stored path, so each call follows the campaign and language selected at
    // that moment. It gives an empty string when the content manager is gone or
    // CampaignLanguagePath has no path to offer.
    manager->tutorialVideoFile = [paths] {
        // The selected campaign and language's tutorial, as the media downloads store it.
        const auto file = paths ? content::CampaignLanguagePath(paths->campaignsCommonMediaFolderPath,
                                                                "ClientTutorialVideoPath.mp4")
                                : std::nullopt;
        return file.value_or(std::string());
    };

    // This view holds text and no player, although the field that receives it is called
    // roundTutorialVideo.
    auto* roundView = Hidden(Box("RoundTutorial", holder, 90, 460, 900, 900));
    AddImage(*roundView, kWhite, Artwork::RoundedPanel());
    Label("Text", Box("TextBox", roundView, 40, 40, 820, 640), Caption{"roundTutorialTxt"}, 44, kInk);
    manager->roundTutorialVideo = roundView;

    auto* controls = Hidden(Box("TutorialControls", holder, 0, 1400, 1080, 140));
    manager->mediaGUIObj = controls;
    engine::Ref<TutorialMngr> target(manager);
    auto* close = Box("Close", controls, 640, 0, 300, 120);
    AddButton(*close, kRed, Caption{"closeBtnTxt"}, 44, kWhite);
    OnClick(*close, [target] {
        if (target) target->CloseAllTutorials();
    });
    // SoundOn and SoundOff take the same place, 140 to 440, so only one should show at a time;
    // SoundOn is the one shown first.
    auto* unmute = Box("SoundOn", controls, 140, 0, 300, 120);
    AddButton(*unmute, kSky, Caption{"soundOnBtnTxt"}, 44, kWhite);
    OnClick(*unmute, [target] {
        if (target) target->TutorialSoundBtnClick(true);
    });
    auto* mute = Hidden(Box("SoundOff", controls, 140, 0, 300, 120));
    AddButton(*mute, kSky, Caption{"soundOffBtnTxt"}, 44, kWhite);
    OnClick(*mute, [target] {
        if (target) target->TutorialSoundBtnClick(false);
    });
    // Read these two fields by what their buttons send: volumeMuteBtn holds the one that passes
    // true to TutorialSoundBtnClick, volumeUnmuteBtn the one that passes false.
    manager->volumeMuteBtn = unmute;
    manager->volumeUnmuteBtn = mute;
    // The round view has a Close of its own because the shared controls are a separate object that
    // can stay hidden. Both buttons make the same call.
    auto* closeRound = Box("Close", roundView, 300, 740, 300, 120);
    AddButton(*closeRound, kRed, Caption{"closeBtnTxt"}, 44, kWhite);
    OnClick(*closeRound, [target] {
        if (target) target->CloseAllTutorials();
    });

    // Under the registration canvas's own views, which cover it while they are shown.
    auto* open = Box("TutorialButton", &registrationCanvas, 390, 1720, 300, 90);
    open->SetAsFirstSibling();
    AddButton(*open, kSky, Caption{"tutorialBtnTxt"}, 36, kWhite);
    // ShowVideoTutorial is a coroutine and runs on the manager, which has to be active for that;
    // the round tutorial below is a plain call.
    OnClick(*open, [target] {
        if (target) target->StartCoroutine(target->ShowVideoTutorial());
    });
    // The foot of the registration canvas holds three buttons, each 300 wide with 30 between: mute
    // from 60 to 360, tutorial from 390 to 690 and this one from 720 to 1020.
    auto* rounds = Box("RoundTutorialButton", &registrationCanvas, 720, 1720, 300, 80);
    rounds->SetAsFirstSibling();
    AddButton(*rounds, kSky, Caption{"howToPlayBtnTxt"}, 36, kWhite);
    OnClick(*rounds, [target] {
        if (target) target->ShowVideoRoundTutorial();
    });
    registration.tutorialMngrRef = manager;
}

}  // namespace scenes
