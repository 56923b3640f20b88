#pragma once
// The tutorial video panels: the game tutorial (shown muted, its controls half a second later) and the
// round tutorial; closes them when a tutorial video ends or a close control is pressed.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/media/VideoPlayer.h"

class TutorialMngr : public engine::Component {
public:
    // Scene data.
    engine::Ref<media::VideoPlayer> tutorialMediaPlayer;
    engine::Ref<engine::GameObject> tutorialVideoHolder, gameTutorialVideo, roundTutorialVideo, mediaGUIObj;
    engine::Ref<engine::GameObject> volumeMuteBtn, volumeUnmuteBtn;
    // The stored tutorial video, opened by the first show when the player holds none.
    std::function<std::string()> tutorialVideoFile;

    void Start() override;

    void VideoEnded(media::VideoPlayer& player);
    void ShowVideoRoundTutorial();
    void TutorialSoundBtnClick(bool val);
    void CloseAllTutorials();
    engine::Routine ShowVideoTutorial();

private:
    engine::RoutineHandle showingControls_;
};
