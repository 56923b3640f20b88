#pragma once
// The microphone: SDL's default capture device (on the disk driver, the file named by SDL_DISKAUDIOFILEIN)
// opened at 48 kHz mono signed 16-bit on the mixer's audio driver. SDL's audio thread appends what it
// captures; the main loop takes it back in whole 20 ms frames. At most 400 ms are kept: when the main loop
// stalls for longer, the oldest samples go, since they would come too late to be heard (a listener keeps
// 300 ms at most, see VoiceSpeaker) and would only arrive as a burst.
#include <cstdint>
#include <mutex>
#include <span>

#include "platform/media/SampleQueue.h"

namespace media {

class VoiceCapture {
public:
    VoiceCapture();
    ~VoiceCapture() { Close(); }
    VoiceCapture(const VoiceCapture&) = delete;
    VoiceCapture& operator=(const VoiceCapture&) = delete;

    bool Open();   // false, logged, when SDL refuses; true when already open
    void Close();  // releases the device and drops what was not taken
    bool IsOpen() const { return device_ != 0; }
    // Fills `frame` (VoiceAudio::kFrameSamples long) with the oldest whole frame captured; false when none.
    bool TakeFrame(std::span<int16_t> frame);

private:
    static void Captured(void* self, uint8_t* bytes, int length);

    uint32_t device_ = 0;
    std::mutex lock_;
    SampleQueue samples_;
};

}  // namespace media
