/*
 * Hands a path to the player on request and, for a tutorial player, polls in the fixed update
 * until playback has finished, then tells the tutorial manager reached through the registration
 * manager. A one-shot flag, renewed on disable, keeps later polls of the finished video from
 * reporting again.
 */
#include "presentation/CheckUpdateVideo.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "presentation/TutorialMngr.h"
#include "room/RegistrationMngr.h"

void CheckUpdateVideo::Awake() {
    if (!thisMediaPlayer) thisMediaPlayer = GetComponent<media::VideoPlayer>();
}

media::VideoPlayer* CheckUpdateVideo::Player() {
    if (!thisMediaPlayer) thisMediaPlayer = GetComponent<media::VideoPlayer>();
    return thisMediaPlayer.get();
}

void CheckUpdateVideo::PlayQuizVideo(const std::string& quizVideoPath) {
    engine::Log::Info("Video File : ", quizVideoPath);
    // The check only feeds the log: a web address is no file, so the path goes to the player
    // either way.
    if (io::Files::Exists(quizVideoPath)) engine::Log::Info("Video File Exists");
    // The player starts by itself once the video is open; it refuses anything but data-folder files and
    // http(s) addresses.
    if (media::VideoPlayer* player = Player()) player->Open(quizVideoPath);
}

void CheckUpdateVideo::FixedUpdate() {
    media::VideoPlayer* player = thisMediaPlayer.get();
    if (!isTutorialVideo || !player || !player->isFinished() || !endVideoOnce) return;
    // Spent before the managers are looked up, so a report that finds either of them absent is
    // dropped, not repeated on the next tick.
    endVideoOnce = false;
    RegistrationMngr* registration = RegistrationMngr::Instance.get();
    if (registration && registration->tutorialMngrRef) registration->tutorialMngrRef->VideoEnded(*player);
}

void CheckUpdateVideo::OnDisable() { endVideoOnce = true; }
