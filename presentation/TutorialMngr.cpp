/*
 * Shows one tutorial panel at a time. A broker message starts the game tutorial; both show methods
 * first close everything, then switch on the common holder and their own panel. The handle
 * showingControls_ lets a close cancel the delayed controls of the panel it belongs to.
 */
#include "presentation/TutorialMngr.h"

#include "platform/engine/Log.h"
#include "platform/engine/Wait.h"
#include "platform/io/Files.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Focus.h"
#include "quiz/RXMsg.h"

void TutorialMngr::Start() {
    rx::MessageBroker::Default()
        .Receive<RXMsg>([this](const RXMsg& msg) {
            if (msg.msgID() == MSG_ID::REQUEST_TO_PLAY_TUTORIAL_VIDEO_ON_CLIENT) StartCoroutine(ShowVideoTutorial());
        })
        .AddTo(*this);
}

void TutorialMngr::VideoEnded(media::VideoPlayer& player) {
    CloseAllTutorials();
    // The next show may find the player still open and then just calls Play, so the position is
    // reset here.
    player.Rewind();
}

void TutorialMngr::CloseAllTutorials() {
    // The controls of a game tutorial still waiting to appear would show over a closed panel.
    StopCoroutine(showingControls_);
    ui::SetActive(tutorialVideoHolder, false);
    ui::SetActive(gameTutorialVideo, false);
    ui::SetActive(roundTutorialVideo, false);
    ui::SetActive(mediaGUIObj, false);
}

engine::Routine TutorialMngr::ShowVideoTutorial() {
    engine::Log::Info("--------------- Showing Tutorial Video ---------------");
    CloseAllTutorials();
    ui::SetActive(tutorialVideoHolder, true);
    ui::SetActive(gameTutorialVideo, true);
    if (media::VideoPlayer* player = tutorialMediaPlayer.get()) {
        const std::string stored = tutorialVideoFile ? tutorialVideoFile() : std::string();
        // A video already open is kept. With an empty path or no such file nothing is opened, yet
        // the panel still appears.
        if (!player->isOpen() && !stored.empty() && io::Files::Exists(stored)) player->Open(stored);
        player->SetMute(true);
        player->Play();
    }
    // The manager is passed as a parameter, not captured: parameters live in the coroutine frame,
    // while the lambda object and its captures are gone before the wait ends.
    showingControls_ = StartCoroutine([](TutorialMngr& self) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5);
        ui::SetActive(self.mediaGUIObj, true);
    }(*this));
    co_return;
}

void TutorialMngr::ShowVideoRoundTutorial() {
    engine::Log::Info("--------------- Showing Tutorial Round Video ---------------");
    CloseAllTutorials();
    ui::SetActive(tutorialVideoHolder, true);
    ui::SetActive(roundTutorialVideo, true);
}

void TutorialMngr::TutorialSoundBtnClick(bool val) {
    ui::SetActive(volumeMuteBtn, !val);
    ui::SetActive(volumeUnmuteBtn, val);
    // val is true for sound on, hence the inverted mute.
    if (tutorialMediaPlayer) tutorialMediaPlayer->SetMute(!val);
}
