#pragma once
// The one audio mixer of the process, on SDL2_mixer: 44.1 kHz, signed 16-bit stereo, 32 channels.
// Headless and in tests it runs on SDL's "dummy" driver (mixes and discards) or "disk" driver (writes the
// mixed samples to the file named by SDL_DISKAUDIOFILE). Sources play their clips on its channels; each
// channel remembers which source started it, so a source only touches its own sounds. Streams that are not
// clips (voice chat) add their samples after the channels are mixed, through a post-mix.
// Main loop only, except that post-mixes run on SDL's audio thread.
#include <cstdint>
#include <functional>

struct Mix_Chunk;

namespace media {

class AudioMixer {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;  // interleaved signed 16-bit samples

    // Opens the mixer on `driver` ("dummy", "disk", or nullptr for SDL's own choice, which honours
    // SDL_AUDIODRIVER). An open mixer is closed first. False (logged) when SDL refuses.
    static bool Open(const char* driver);
    // Opens the mixer when it is not open yet: on SDL_AUDIODRIVER when that is set, else on "dummy".
    static bool EnsureOpen();
    static bool IsOpen();
    // Halts every channel and closes the device.
    static void Close();

    // Starts `chunk` on a free channel for `owner`, repeating `loops` more times (-1: forever), at
    // `volume` 0..128. The channel, or -1 when none is free or the mixer is closed.
    static int Play(Mix_Chunk* chunk, int loops, const void* owner, int volume);
    // True while `channel` plays (or is paused) a sound that `owner` started.
    static bool Owns(int channel, const void* owner);

    // Adds `mix` for `owner`: it runs on SDL's audio thread after the channels are mixed, with the block's
    // interleaved stereo samples at kFrequency, and adds its own into them. Post-mixes stay across Open and
    // Close. Removing one waits for a call in progress, so its owner may go once RemovePostMix returns.
    using PostMix = std::function<void(int16_t* stereo, int frames)>;
    static void AddPostMix(const void* owner, PostMix mix);
    static void RemovePostMix(const void* owner);
};

}  // namespace media
