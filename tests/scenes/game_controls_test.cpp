// The controls of the main scene that reach the screen manager, the sound manager and the tutorial: the game
// screen's controls shown when it starts, the button sound, the standings revealed by a tap on the number of players, the
// map chip's zoom and its end on the broker; on the registration view the round tutorial (closable) and the
// stored music mute; a press on the splash and its removal once the form has taken over.
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "presentation/SFXManager.h"
#include "quiz/GameUIMngr.h"
#include "quiz/MSG_ID.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "room/Loading.h"
#include "tests/support/MainGameFixture.h"

namespace {

// Drives the scene's controls by path and checks what each one changes: positions, logged lines,
// stored preferences, sounds played and messages on the broker. Tests of the game screen go
// through StartGame first, while those of the registration view and the splash only load the
// scene. Time moves only when a test advances it, so the amounts passed to Advance are part of
// what is checked.
constexpr const char* kGame = "MainCanvas/QuizCanvases/";
constexpr const char* kRegistration = "MainCanvas/RegistrationCanvas/";

class GameControls : public testsupport::MainGameFixture {
protected:
    static engine::GameObject* At(const std::string& path) { return engine::GameObject::Find(path); }
    // Clicks the object itself, not a point on the screen, so success does not show that the
    // control lies on top. Where that matters the tests send PointerClick to the centre of its
    // rectangle.
    static bool Tap(const std::string& path) {
        engine::GameObject* object = At(path);
        return object && ui::EventSystem::Instance->Click(*object);
    }
    void StartGame() {
        LoadMainGame();
        RegisterAndStart("Ada");
        // The instance is tested first because the wait may begin before the quiz manager exists.
        ASSERT_TRUE(RunUntil([] { return QuizMngr::Instance && QuizMngr::Instance->quizCanvas->activeSelf(); }, 40));
        Advance(3);  // the answers are typed
    }
};

TEST_F(GameControls, TheGameScreenShowsItsControlsPlaysTheButtonSoundAndRevealsTheStandingsOnATap) {
    StartGame();
    GameUIMngr& screen = *GameUIMngr::Instance;
    // The row of New game, Share and Quit, on the end-of-session panel that shows it at the end.
    EXPECT_TRUE(screen.shareBtnGo->parent()->activeSelf()) << "the game screen's controls are not shown";
    // A short clip with a known name replaces the button sound, so each play can be recognised in
    // the history as "oneshot:button".
    screen.btnSound = media::AudioClip::FromSamples(std::vector<int16_t>(200), "button");
    engine::GameObject& block = *screen.botDataBlockRectT;
    ASSERT_FLOAT_EQ(block.rect.anchoredPosition.y, -147);

    engine::GameObject* players = At(std::string(kGame) + "Header/Players");
    ASSERT_EQ(ui::EventSystem::Instance->PointerClick(ui::WorldRect(*players).center()), players);
    Advance(0.5);
    EXPECT_FLOAT_EQ(block.rect.anchoredPosition.y, 219) << "the standings did not rise";
    // The comparison is exact on purpose: the block has to end on its resting height of -147, not
    // merely near it.
    ASSERT_TRUE(RunUntil([&] { return block.rect.anchoredPosition.y == -147; }, 5)) << "nor went down again";
    ASSERT_TRUE(Tap(std::string(kGame) + "Header/Players"));
    Advance(1);
    EXPECT_FLOAT_EQ(block.rect.anchoredPosition.y, -147) << "the reveal runs once; the block's own tap raises it";

    ASSERT_TRUE(Tap(std::string(kGame) + "BottomBlock"));
    EXPECT_TRUE(screen.isMiximized());
    // Three taps, three sounds: two on the number of players and one on the block. The second tap
    // on the players sounds even though it reveals nothing.
    EXPECT_EQ(screen.audioSource->History(),
              (std::vector<std::string>{"oneshot:button", "oneshot:button", "oneshot:button"}));
}

TEST_F(GameControls, TheMapChipZoomsAndItsEndReachesTheBroker) {
    StartGame();
    engine::GameObject* chip = At(std::string(kGame) + "Header/MapBoard");
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->FindChild("Level")->GetComponent<ui::Text>()->text, "0/3");
    EXPECT_EQ(chip->FindChild("Pin")->activeSelf(), false);
    auto* animator = chip->GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->enabled());
    // The comparison in the handler adds 1 for the end message and 0 for any other, so this counts
    // finished zooms.
    int finished = 0;
    rx::MessageBroker::Default()
        .Receive<RXMsg>([&](const RXMsg& msg) { finished += msg.msgID() == MSG_ID::ON_MAP_MOVE_FINISH; })
        .AddTo(*GameUIMngr::Instance);
    // On top where it is drawn: a pointer press on the chip reaches it.
    ASSERT_EQ(ui::EventSystem::Instance->PointerClick(ui::WorldRect(*chip).center()), chip);
    Frame();
    EXPECT_TRUE(animator->IsPlaying());
    Advance(0.4);
    // Nothing may arrive after 0.4 and exactly one message by 0.8, which brackets the length of
    // the zoom.
    EXPECT_EQ(finished, 0);
    Advance(0.4);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(animator->enabled()) << "the clip player stays on after its end";
    ASSERT_TRUE(Tap(std::string(kGame) + "Header/MapBoard"));
    Advance(1);
    // The total goes from 1 to 2, so each zoom reports its end once.
    EXPECT_EQ(finished, 2) << "a second zoom plays the clip again";
}

TEST_F(GameControls, TheRegistrationViewOpensTheRoundTutorialAndSwitchesTheStoredMusicMute) {
    LoadMainGame();
    ASSERT_TRUE(RunUntil([] { return At(std::string(kRegistration) + "RoundTutorialButton"); }, 10));
    Advance(1);
    ASSERT_TRUE(Tap(std::string(kRegistration) + "RoundTutorialButton"));
    EXPECT_TRUE(log.Contains("--------------- Showing Tutorial Round Video ---------------"));
    ASSERT_TRUE(At("MainCanvas/TutorialPanel/RoundTutorial"));
    ASSERT_TRUE(Tap("MainCanvas/TutorialPanel/RoundTutorial/Close"));
    // Closing the round tutorial must take down the whole panel around it, not just the tutorial.
    EXPECT_FALSE(At("MainCanvas/TutorialPanel"));

    // Looks the button up on every call, so it reads the caption as it stands after the latest
    // tap.
    const auto caption = [] {
        return At(std::string(kRegistration) + "MuteMusicButton")->GetComponentInChildren<ui::Text>()->text;
    };
    auto* music = SFXManager::Instance->bgAudioSource.get();
    EXPECT_EQ(io::Prefs::GetInt("CanPlayBG"), 1) << "the first start turns the music on";
    EXPECT_EQ(caption(), "Mute music");
    // Each value is what the preference must hold after one tap: the first takes it from 1 to 0,
    // the second back to 1. The source's mute flag is the opposite of the stored value.
    for (const int stored : {0, 1}) {
        ASSERT_TRUE(Tap(std::string(kRegistration) + "MuteMusicButton"));
        Frame();
        EXPECT_EQ(io::Prefs::GetInt("CanPlayBG"), stored);
        EXPECT_EQ(music->mute, stored == 0);
        EXPECT_EQ(caption(), stored == 0 ? "Music muted" : "Mute music");
    }
}

TEST_F(GameControls, TheSplashBrandTakesAPressAndTheSplashGoesOnceTheFormShows) {
    bool sorvaltBuilt = false;
    // Registers a builder that only sets a flag, so the scene change at the end can be seen
    // without the real scene's content.
    loop.scenes().Register("Sorvalt", [&](engine::Scene&) { sorvaltBuilt = true; });
    LoadMainGame();
    engine::GameObject* brand = At("MainCanvas/SplashCanvas/Title");
    ASSERT_TRUE(brand);
    ui::EventSystem::Instance->PointerDown({ui::WorldRect(*brand).center(), {}});
    ui::EventSystem::Instance->PointerUp({ui::WorldRect(*brand).center(), {}});
    EXPECT_EQ(log.Count("touch"), 1);
    Advance(4.2);
    EXPECT_TRUE(At("MainCanvas/RegistrationCanvas"));
    Advance(1.5);
    EXPECT_FALSE(engine::GameObject::Find("MainCanvas/SplashCanvas"));
    bool splashLeft = false;
    // A path lookup passes over inactive objects, so the canvas's children are walked as well: a
    // splash that was only hidden would still be among them.
    for (const auto& child : At("MainCanvas")->children()) splashLeft = splashLeft || child->name == "SplashCanvas";
    EXPECT_FALSE(splashLeft) << "the splash was hidden, not removed";

    // The loader is made here on an object of its own, since the splash is gone by now; one frame
    // after the call the registered builder must have run.
    Loading* loader = engine::GameObject::Create("Brand")->AddComponent<Loading>();
    loader->ActivateSorvaltScene();
    Frame();
    EXPECT_TRUE(sorvaltBuilt);
}

}  // namespace
