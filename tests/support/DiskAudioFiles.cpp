/*
 * Generates tones as 16-bit samples for a microphone file, and measures how loud a given tone is
 * in what the mixer wrote. ToneSamples feeds WriteVoiceInput, while OutputSamples reads the
 * recorded bytes back and OutputToneLevels passes them to ToneLevels. Offsets into the output are
 * in bytes, so one that is not a multiple of a whole frame (4 bytes in stereo) would shift samples
 * or swap channels.
 */
#include "tests/support/DiskAudioFiles.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <thread>

#include "platform/media/AudioMixer.h"
#include "platform/media/VoiceAudio.h"

namespace testsupport {

std::vector<int16_t> ToneSamples(const std::vector<ToneSegment>& segments, int rate) {
    std::vector<int16_t> samples;
    for (const auto& segment : segments) {
        const auto count = static_cast<size_t>(std::lround(segment.seconds * rate));
        const double step = 2 * std::numbers::pi * segment.hertz / rate;
        // The phase starts at zero in each segment, so a tone that ends mid-cycle leaves a step at
        // the join. An amplitude above 1 would not fit the 16-bit sample.
        for (size_t i = 0; i < count; ++i)
            samples.push_back(static_cast<int16_t>(std::lround(segment.amplitude * 32767 * std::sin(step * i))));
    }
    return samples;
}

void WriteVoiceInput(const std::filesystem::path& file, const std::vector<ToneSegment>& segments) {
    const auto samples = ToneSamples(segments, media::VoiceAudio::kSampleRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

std::vector<double> ToneLevels(const std::vector<int16_t>& samples, int rate, int channels, double hertz,
                               double windowSeconds) {
    const auto window = static_cast<size_t>(std::lround(windowSeconds * rate));
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const double coefficient = 2 * std::cos(2 * std::numbers::pi * hertz / rate);
    std::vector<double> levels;
    // A window under two frames yields no levels: zero would never advance, and one would divide
    // by zero in the Hann formula. A partial last window is dropped: 10000 frames with a window of
    // 4410 give two levels.
    for (size_t start = 0; window > 1 && start + window <= frames; start += window) {
        double previous = 0, beforePrevious = 0, weights = 0;
        for (size_t i = 0; i < window; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / (window - 1));
            weights += hann;
            const double x = hann * samples[(start + i) * static_cast<size_t>(channels)] / 32768.0;
            const double current = x + coefficient * previous - beforePrevious;
            beforePrevious = previous;
            previous = current;
        }
        // The squared magnitude at the tone; rounding can push it just below zero, hence the clamp
        // before the root.
        const double power =
            previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
        // A sine of amplitude A comes out as A * weights / 2, so this scaling returns A.
        levels.push_back(2 * std::sqrt(std::max(power, 0.0)) / weights);
    }
    return levels;
}

std::vector<int16_t> OutputSamples(const std::filesystem::path& file, std::uintmax_t fromByte) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // Checking the size first keeps the unsigned subtraction from wrapping.
    std::vector<int16_t> samples(error || size <= fromByte ? 0 : (size - fromByte) / sizeof(int16_t));
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(fromByte));
    in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    samples.resize(static_cast<size_t>(in.gcount()) / sizeof(int16_t));
    return samples;
}

std::vector<int16_t> AwaitOutputSamples(const std::filesystem::path& file, std::uintmax_t fromByte, double seconds) {
    // Truncating to whole frames before multiplying keeps the end on a frame boundary: 0.5 s is
    // 22050 frames, or 88200 bytes.
    const auto bytes = static_cast<std::uintmax_t>(seconds * media::AudioMixer::kFrequency) *
                       media::AudioMixer::kChannels * sizeof(int16_t);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::error_code error;
    while (std::filesystem::file_size(file, error) < fromByte + bytes && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    auto samples = OutputSamples(file, fromByte);
    // Drops what the driver wrote beyond the request; after a timeout the result stays shorter.
    samples.resize(std::min<size_t>(samples.size(), bytes / sizeof(int16_t)));
    return samples;
}

std::vector<double> OutputToneLevels(const std::filesystem::path& file, double hertz, double windowSeconds,
                                     std::uintmax_t fromByte) {
    return ToneLevels(OutputSamples(file, fromByte), media::AudioMixer::kFrequency, media::AudioMixer::kChannels, hertz,
                      windowSeconds);
}

}  // namespace testsupport
