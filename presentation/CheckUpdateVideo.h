#pragma once
// Sits beside a video player: opens a question video for the question round, and for a tutorial player
// reports the end of its video to the tutorial manager, once until it is disabled again.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/VideoPlayer.h"

class CheckUpdateVideo : public engine::Component {
public:
    engine::Ref<media::VideoPlayer> thisMediaPlayer;  // scene data, else the player on this object
    bool isTutorialVideo = false;                     // scene data

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void PlayQuizVideo(const std::string& quizVideoPath);

private:
    media::VideoPlayer* Player();
    bool endVideoOnce = true;
};
