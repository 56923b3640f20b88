#include "platform/media/VoiceCapture.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/VoiceAudio.h"

namespace media {
namespace {

constexpr size_t kMaxKeptSamples = VoiceAudio::kSampleRate * 400 / 1000;

}  // namespace

VoiceCapture::VoiceCapture() : samples_(kMaxKeptSamples) {}

bool VoiceCapture::Open() {
    if (device_) return true;
    // The capture device opens on the driver the mixer chose; its own hold on SDL audio keeps that driver up
    // while the device is open, even if the mixer closes meanwhile.
    if (!AudioMixer::EnsureOpen() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Error("Voice: no audio driver for the microphone: ", SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = VoiceAudio::kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = VoiceAudio::kFrameSamples;
    wanted.callback = Captured;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
    if (!device_) {
        engine::Log::Error("Voice: the microphone cannot open: ", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    engine::Log::Info("Voice: microphone open on the ", SDL_GetCurrentAudioDriver(), " driver");
    return true;
}

void VoiceCapture::Close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // returns once the capture thread has stopped
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
    const std::lock_guard hold(lock_);
    samples_.Clear();
    engine::Log::Info("Voice: microphone closed");
}

bool VoiceCapture::TakeFrame(std::span<int16_t> frame) {
    const std::lock_guard hold(lock_);
    if (samples_.Size() < frame.size()) return false;
    samples_.Pop(frame);
    return true;
}

void VoiceCapture::Captured(void* self, uint8_t* bytes, int length) {
    auto& capture = *static_cast<VoiceCapture*>(self);
    const std::span samples(reinterpret_cast<const int16_t*>(bytes), static_cast<size_t>(length) / sizeof(int16_t));
    const std::lock_guard hold(capture.lock_);
    capture.samples_.Push(samples);
}

}  // namespace media
