#pragma once
// Raw sample files in the format of SDL's "disk" audio driver (signed 16-bit, native byte order, channels
// interleaved): microphone input files of tones and silences, and the tone levels of what a device wrote
// to its output file, window by window.
#include <filesystem>
#include <vector>

namespace testsupport {

// A stretch of microphone input: a sine at `hertz` with peak `amplitude` (0..1 of full scale); silence when
// either is 0.
struct ToneSegment {
    double hertz = 0;
    double seconds = 0;
    double amplitude = 0;
};

// The samples of `segments` one after another, mono at `rate`.
std::vector<int16_t> ToneSamples(const std::vector<ToneSegment>& segments, int rate);
// Writes `segments` as a 48 kHz mono file, the format the voice capture reads (SDL_DISKAUDIOFILEIN).
void WriteVoiceInput(const std::filesystem::path& file, const std::vector<ToneSegment>& segments);

// The peak amplitude (0..1 of full scale) of the sine at `hertz` in each window of `windowSeconds` of
// `samples` (interleaved `channels`, at `rate`), measured on the first channel with a Goertzel filter over a
// Hann window, so other tones and noise barely count.
std::vector<double> ToneLevels(const std::vector<int16_t>& samples, int rate, int channels, double hertz,
                               double windowSeconds);
// The samples the mixer wrote to `file` (SDL_DISKAUDIOFILE: 44.1 kHz stereo) from `fromByte` on.
std::vector<int16_t> OutputSamples(const std::filesystem::path& file, std::uintmax_t fromByte = 0);
// The next `seconds` of them from `fromByte` on, waiting (up to 10 s) while the driver writes them in real time.
std::vector<int16_t> AwaitOutputSamples(const std::filesystem::path& file, std::uintmax_t fromByte, double seconds);
// The tone levels for a file the mixer wrote (SDL_DISKAUDIOFILE: 44.1 kHz stereo); from `fromByte` on, when given.
std::vector<double> OutputToneLevels(const std::filesystem::path& file, double hertz, double windowSeconds,
                                     std::uintmax_t fromByte = 0);

}  // namespace testsupport
