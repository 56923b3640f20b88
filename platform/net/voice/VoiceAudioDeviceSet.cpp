/*
 * Stores the flag before raising the change, so listeners read the new value.
 */
#include "platform/net/voice/VoiceAudioDeviceSet.h"

namespace net::voice {

void AudioDeviceSet::SetMuted(bool muted) {
    if (muted_ == muted) return;
    muted_ = muted;
    mutedChanged.Raise(muted);
}

}  // namespace net::voice
