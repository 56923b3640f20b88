#include "platform/media/AudioSource.h"

namespace media {

void AudioSource::Play() {
    playing_ = clip != nullptr;
    history_.push_back("play:" + (clip ? clip->name : std::string()));
}

void AudioSource::Stop() {
    playing_ = false;
    history_.push_back("stop");
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
    if (oneShot) history_.push_back("oneshot:" + oneShot->name);
}

}  // namespace media
