#pragma once
// A sound: its name, its length and, once decoded, its samples in the mixer's format. A clip made by
// name and length only has no samples: sources record it but mix nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace media {

struct AudioClip {
    std::string name;
    float length = 0;  // seconds
    std::shared_ptr<Mix_Chunk> samples{};

    // A WAV or Ogg Vorbis file's bytes, decoded on the mixer (opened on demand). nullptr with a log line
    // when the bytes are no sound or the mixer cannot open.
    static std::shared_ptr<AudioClip> Decode(std::string_view bytes, std::string name);
    // Interleaved stereo samples at the mixer's rate.
    static std::shared_ptr<AudioClip> FromSamples(std::vector<int16_t> interleaved, std::string name);
    // A built-in sound of assets/ by its file path ("Sounds/QuizBG.ogg"); nullptr (logged) when missing.
    static std::shared_ptr<AudioClip> LoadResource(std::string_view resourcePath);
};

}  // namespace media
