// The tutorial panels and the video watcher beside each player: the end of a tutorial video closes the
// panels once per showing, the game tutorial starts muted with its controls half a second later, and
// closing cancels controls still to come. Question videos open on the question's player.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/CheckUpdateVideo.h"
#include "presentation/TutorialMngr.h"
#include "quiz/RXMsg.h"
#include "room/RegistrationMngr.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestVideo.h"

namespace {

class TutorialTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(video.parent_path());
        // Ten frames last one second, so the tests that advance 1.3 seconds are past the end of
        // the video.
        ASSERT_TRUE(testsupport::EncodeTestVideo(video, {.frames = 10}));  // one second
        holder = engine::GameObject::Create("TutorialPanel");
        tutorial = engine::GameObject::Create("Tutorial")->AddComponent<TutorialMngr>();
        auto* view = engine::GameObject::Create("GameTutorial", holder);
        player = view->AddComponent<media::VideoPlayer>();
        watcher = view->AddComponent<CheckUpdateVideo>();
        // Only a watcher with this flag closes the tutorial panels at the end of its video; a test
        // further down clears it to silence this one.
        watcher->isTutorialVideo = true;
        tutorial->tutorialVideoHolder = holder;
        tutorial->gameTutorialVideo = view;
        tutorial->tutorialMediaPlayer = player;
        tutorial->mediaGUIObj = engine::GameObject::Create("Controls", holder);
        tutorial->volumeMuteBtn = engine::GameObject::Create("SoundOn", holder);
        tutorial->volumeUnmuteBtn = engine::GameObject::Create("SoundOff", holder);
        // The path comes from a function, so the test can put its own encoded file in place of the
        // campaign's video.
        tutorial->tutorialVideoFile = [this] { return video.string(); };
        engine::GameObject::Create("Registration")->AddComponent<RegistrationMngr>()->tutorialMngrRef = tutorial;
        // Runs one frame after everything is wired, so each test begins with started components.
        Frame();
    }
    // RegistrationMngr is reached through a static Instance, so its object is destroyed here and
    // does not carry over into the next test.
    void TearDown() override { engine::Destroy(&RegistrationMngr::Instance->gameObject()); }
    void Show() {
        // ShowVideoTutorial is a coroutine: it has to be started on the component, and the frame
        // after it lets the opening steps run.
        tutorial->StartCoroutine(tutorial->ShowVideoTutorial());
        Frame();
    }
    // Tests the reference before using it, so an unset object counts as not shown.
    bool Shown(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }

    io::TempDataFolder data;
    // Built from `data`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::filesystem::path video = data / "CampaignsCommonMedia" / "ClientTutorialVideoPath.mp4";
    engine::GameObject* holder = nullptr;
    TutorialMngr* tutorial = nullptr;
    media::VideoPlayer* player = nullptr;
    CheckUpdateVideo* watcher = nullptr;
};

TEST_F(TutorialTest, TheGameTutorialPlaysMutedAndItsControlsFollow) {
    Show();
    EXPECT_TRUE(Shown(tutorial->tutorialVideoHolder));
    EXPECT_TRUE(Shown(tutorial->gameTutorialVideo));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(player->isMuted());
    // Checked before any time is advanced. The controls belong to the half second that follows, so
    // showing them together with the video would fail here.
    EXPECT_FALSE(Shown(tutorial->mediaGUIObj));
    Advance(0.5);
    EXPECT_TRUE(Shown(tutorial->mediaGUIObj));

    // True turns the sound on: the player is unmuted, volumeMuteBtn disappears and volumeUnmuteBtn
    // takes its place. False reverses this.
    tutorial->TutorialSoundBtnClick(true);
    EXPECT_FALSE(player->isMuted());
    EXPECT_FALSE(Shown(tutorial->volumeMuteBtn));
    EXPECT_TRUE(Shown(tutorial->volumeUnmuteBtn));
    tutorial->TutorialSoundBtnClick(false);
    EXPECT_TRUE(player->isMuted());
    EXPECT_TRUE(Shown(tutorial->volumeMuteBtn));
}

TEST_F(TutorialTest, TheEndOfTheVideoClosesThePanelsAndRewinds) {
    Show();
    // 1.3 seconds cover the one-second video and leave the watcher time to notice the end.
    Advance(1.3);
    EXPECT_FALSE(Shown(tutorial->tutorialVideoHolder));
    EXPECT_FALSE(Shown(tutorial->gameTutorialVideo));
    EXPECT_FALSE(Shown(tutorial->mediaGUIObj));
    EXPECT_FALSE(player->isPlaying());
    // More than a stop is expected: the finished state is cleared and the player is back at frame
    // 0, so the next showing begins at the start.
    EXPECT_FALSE(player->isFinished());
    EXPECT_EQ(player->frame(), 0);
    EXPECT_TRUE(log.Contains("Showing Tutorial Video"));
}

TEST_F(TutorialTest, AWatcherReportsOneEndUntilItIsDisabledAgain) {
    // A watcher outside the panel, so closing the panel does not disable it.
    watcher->isTutorialVideo = false;
    auto* outside = engine::GameObject::Create("Watcher")->AddComponent<CheckUpdateVideo>();
    // This watcher has no player on its own object, so it is given the one in the panel.
    outside->thisMediaPlayer = player;
    outside->isTutorialVideo = true;
    Show();
    Advance(1.3);
    ASSERT_FALSE(Shown(tutorial->tutorialVideoHolder));

    // The panel is shown again while the outside watcher has stayed enabled. It has already
    // reported one end, so the second end leaves the panel open.
    Show();
    Advance(1.3);
    EXPECT_TRUE(player->isFinished());  // not reported: the panel stays
    EXPECT_TRUE(Shown(tutorial->tutorialVideoHolder));

    // Switching the watcher off and on makes it ready to report again. The player is still
    // finished, so the panel closes within the next tenth of a second without another showing.
    outside->SetEnabled(false);
    outside->SetEnabled(true);
    Advance(0.1);
    EXPECT_FALSE(Shown(tutorial->tutorialVideoHolder));
}

TEST_F(TutorialTest, ClosingCancelsControlsStillToCome) {
    Show();
    // 0.2 seconds is less than the half-second delay, so the controls are still pending when the
    // panels close. The next 0.5 seconds bring the total to 0.7, past the moment they would have
    // appeared.
    Advance(0.2);
    tutorial->CloseAllTutorials();
    Advance(0.5);
    EXPECT_FALSE(Shown(tutorial->mediaGUIObj));
    EXPECT_FALSE(Shown(tutorial->tutorialVideoHolder));
}

TEST_F(TutorialTest, TheRoundTutorialShowsTheHolderAndItsViewIfAny) {
    // roundTutorialVideo is still unset in this first call, so only the holder is shown. The game
    // tutorial's view must stay hidden, although it sits under the same holder.
    tutorial->ShowVideoRoundTutorial();
    EXPECT_TRUE(Shown(tutorial->tutorialVideoHolder));
    EXPECT_FALSE(Shown(tutorial->gameTutorialVideo));
    tutorial->roundTutorialVideo = engine::GameObject::Create("RoundTutorial", holder);
    // Hidden first, so that finding it shown afterwards can only come from the second call.
    tutorial->roundTutorialVideo->SetActive(false);
    tutorial->ShowVideoRoundTutorial();
    EXPECT_TRUE(Shown(tutorial->roundTutorialVideo));
    EXPECT_TRUE(log.Contains("Showing Tutorial Round Video"));
}

TEST_F(TutorialTest, TheBrokersTutorialRequestShowsTheGameTutorial) {
    // Takes the route through the broker instead of starting the coroutine as Show() does. One
    // frame must be enough for the request to open the view and start the player.
    rx::MessageBroker::Default().Publish(RXMsg::Create(nullptr, MSG_ID::REQUEST_TO_PLAY_TUTORIAL_VIDEO_ON_CLIENT));
    Frame();
    EXPECT_TRUE(Shown(tutorial->gameTutorialVideo));
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(TutorialTest, AQuestionVideoOpensOnItsPlayerAndStartsByItself) {
    auto* view = engine::GameObject::Create("QuestionVideo");
    auto* questionPlayer = view->AddComponent<media::VideoPlayer>();
    auto* question = view->AddComponent<CheckUpdateVideo>();
    Frame();
    // The player must be running as soon as the call returns; no frame passes before the check.
    question->PlayQuizVideo(video.string());
    EXPECT_TRUE(questionPlayer->isPlaying());
    EXPECT_TRUE(log.Contains("Video File Exists"));
    // The previous video is still open at this point. A path that cannot be opened must leave the
    // player closed and not keep the old video.
    question->PlayQuizVideo("/nowhere/video.mp4");
    EXPECT_FALSE(questionPlayer->isOpen());
    EXPECT_TRUE(log.Contains("Video: refused"));
}

}  // namespace
