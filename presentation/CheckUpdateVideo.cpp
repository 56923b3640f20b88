#include "presentation/CheckUpdateVideo.h"

#include "platform/engine/Log.h"

void CheckUpdateVideo::PlayQuizVideo(const std::string& path) {
    engine::Log::Warning("Question video not played (no video playback in this build): ", path);
}
