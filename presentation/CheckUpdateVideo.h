#pragma once
// The question video player. Video playback is not available in this build: a question with a
// video shows its picture instead, and the request is logged.
#include <string>

#include "platform/engine/Component.h"

class CheckUpdateVideo : public engine::Component {
public:
    void PlayQuizVideo(const std::string& path);
};
