/*
 * Keeps one SDL2_mixer device and a table of which owner last started a sound on each channel.
 * Play asks SDL for a free channel, starts the clip there and writes the owner into the table, and
 * Owns later checks that entry against what is still sounding. The table and the open flag belong
 * to the main loop and have no lock. The post-mix list is shared with SDL's audio thread, so
 * postMixLock guards it.
 */
#include "platform/media/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace media {
namespace {

constexpr int kMixChannels = 32;
constexpr int kBufferFrames = 1024;

bool isOpen = false;
std::array<const void*, kMixChannels> owners{};

std::mutex postMixLock;
std::vector<std::pair<const void*, AudioMixer::PostMix>> postMixes;

// SDL calls this once per mixed block. A frame is one sample for each of the two channels, 4
// bytes, so a block of 4096 bytes gives 1024 frames. The lock is held while the callbacks run, so
// a callback that adds or removes a post-mix would deadlock.
void RunPostMixes(void*, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(sizeof(int16_t) * AudioMixer::kChannels);
    const std::lock_guard hold(postMixLock);
    for (auto& [owner, mix] : postMixes) mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace

bool AudioMixer::Open(const char* driver) {
    Close();
    // Override priority makes this driver win over the environment variable. The hint is reset
    // straight after the start, so a later Open with nullptr gets SDL's own choice again.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) {
        engine::Log::Error("Audio: SDL audio cannot start", driver ? " on " : "", driver ? driver : "", ": ",
                           SDL_GetError());
        return false;
    }
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames, nullptr, 0) != 0) {
        engine::Log::Error("Audio: the mixer cannot open: ", Mix_GetError());
        // Undoes the subsystem start above, because Close does nothing while isOpen is false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    Mix_SetPostMix(RunPostMixes, nullptr);
    owners.fill(nullptr);
    isOpen = true;
    engine::Log::Info("Audio: mixing on the ", SDL_GetCurrentAudioDriver(), " driver");
    return true;
}

bool AudioMixer::EnsureOpen() {
    if (isOpen) return true;
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    return Open(chosen && *chosen ? chosen : "dummy");
}

bool AudioMixer::IsOpen() { return isOpen; }

void AudioMixer::Close() {
    if (!isOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    owners.fill(nullptr);
    isOpen = false;
}

int AudioMixer::Play(Mix_Chunk* chunk, int loops, const void* owner, int volume) {
    if (!isOpen || !chunk) return -1;
    // The volume is set while the channel is still silent, so the first samples already have it.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kMixChannels) return -1;
    Mix_Volume(channel, volume);
    if (Mix_PlayChannel(channel, chunk, loops) < 0) return -1;
    owners[static_cast<size_t>(channel)] = owner;
    return channel;
}

bool AudioMixer::Owns(int channel, const void* owner) {
    if (!isOpen || channel < 0 || channel >= kMixChannels) return false;
    // Entries are not cleared when a sound runs out, so a matching owner alone is not enough and
    // the channel must still be playing.
    return owners[static_cast<size_t>(channel)] == owner && Mix_Playing(channel);
}

void AudioMixer::AddPostMix(const void* owner, PostMix mix) {
    const std::lock_guard hold(postMixLock);
    postMixes.emplace_back(owner, std::move(mix));
}

void AudioMixer::RemovePostMix(const void* owner) {
    const std::lock_guard hold(postMixLock);
    std::erase_if(postMixes, [owner](const auto& entry) { return entry.first == owner; });
}

}  // namespace media
