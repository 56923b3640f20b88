/*
 * Makes sound clips from encoded files, raw samples or built-in resources. Every route ends in an
 * SDL_mixer chunk that ClipOf wraps, measures and owns. The mixer has to be open first, because
 * decoding converts to its output format.
 */
#include "platform/media/AudioClip.h"

#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/io/Resources.h"
#include "platform/media/AudioMixer.h"

namespace media {
namespace {

constexpr float kBytesPerSecond = AudioMixer::kFrequency * AudioMixer::kChannels * sizeof(int16_t);

// Takes ownership of `chunk`, which is freed with the last reference to the samples. `alen` is in
// bytes, hence the division for seconds.
std::shared_ptr<AudioClip> ClipOf(Mix_Chunk* chunk, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = static_cast<float>(chunk->alen) / kBytesPerSecond;
    clip->samples = std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk);
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name) {
    if (!AudioMixer::EnsureOpen()) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close `source`, on failure too. The chunk has its own decoded buffer,
    // so `bytes` may go afterwards.
    Mix_Chunk* chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        engine::Log::Warning("Audio: ", name, " is not a readable sound: ", Mix_GetError());
        return nullptr;
    }
    return ClipOf(chunk, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> interleaved, std::string name) {
    if (interleaved.empty() || !AudioMixer::EnsureOpen()) return nullptr;
    // The mixer frees the chunk's buffer with SDL_free, so the samples move into SDL's own memory.
    const size_t bytes = interleaved.size() * sizeof(int16_t);
    auto* buffer = static_cast<Uint8*>(SDL_malloc(bytes));
    if (!buffer) return nullptr;
    std::memcpy(buffer, interleaved.data(), bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(buffer, static_cast<Uint32>(bytes));
    if (!chunk) {
        SDL_free(buffer);
        return nullptr;
    }
    // Mix_QuickLoad_RAW marks the buffer as not owned by the chunk; this flag makes Mix_FreeChunk
    // release it.
    chunk->allocated = 1;
    return ClipOf(chunk, std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::LoadResource(std::string_view resourcePath) {
    const auto bytes = io::Resources::LoadBytes(resourcePath);
    if (!bytes) {
        engine::Log::Warning("Audio: no built-in sound ", resourcePath);
        return nullptr;
    }
    const std::string_view path = resourcePath;
    const size_t slash = path.rfind('/');
    const std::string_view file = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // "Sounds/QuizBG.ogg" is named "QuizBG". Without a dot, rfind gives npos and the whole file
    // name stays.
    return Decode(*bytes, std::string(file.substr(0, file.rfind('.'))));
}

}  // namespace media
