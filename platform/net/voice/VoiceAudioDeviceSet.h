#pragma once
// A set of audio devices of the voice client (its microphones or its speakers) with one muted flag. The set
// starts muted; mutedChanged is raised at once, and only when the flag really changes.
#include "platform/engine/ListenerList.h"

namespace net::voice {

class AudioDeviceSet {
public:
    bool Muted() const { return muted_; }
    void SetMuted(bool muted);
    engine::ListenerList<void(bool muted)> mutedChanged;

private:
    bool muted_ = true;
};

}  // namespace net::voice
