// Voice chat's cost on a device that talks while two others talk in its channel: its microphone captured and
// encoded, the two speakers decoded, resampled and mixed into the game's output.
// - BM_VoiceDeviceRealTime: the real VoiceAudio on SDL's disk driver for 3 s of wall time per iteration; the
//   counter is the process's CPU time over the wall time (capture thread, audio thread and main thread).
// - BM_MixerAloneRealTime: the same without voice, the base the first one adds to.
// - BM_VoiceFrameWork: one 20 ms frame's work on the main thread and in the mix, without the devices; the
//   counter is the share of one core that work takes at 50 frames a second.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/engine/LogCapture.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/SilenceGate.h"
#include "platform/media/VoiceAudio.h"
#include "platform/media/VoiceEncoder.h"
#include "platform/media/VoiceLevel.h"
#include "platform/media/VoiceSpeaker.h"
#include "tests/support/DiskAudioFiles.h"
#include "tests/support/TempFolders.h"

namespace {

using media::VoiceAudio;

constexpr double kSecondsPerIteration = 3;

double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Runs `frame` once per 1/60 s (a main loop's frame) for the iteration's wall time; the CPU share it saw.
template <class Frame>
void RunRealTime(benchmark::State& state, Frame frame) {
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        const double cpuStart = ProcessSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(kSecondsPerIteration);
        for (auto next = start; next < end; next += std::chrono::microseconds(16667)) {
            frame();
            std::this_thread::sleep_until(next);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessSeconds() - cpuStart;
    }
    state.counters["cpu_percent_of_one_core"] = 100 * cpu / wall;
}

// The mixer on the disk driver, writing to nowhere at the device's pace.
bool OpenMixer(benchmark::State& state) {
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (media::AudioMixer::Open("disk")) return true;
    state.SkipWithError("no mixer");
    return false;
}

void BM_VoiceDeviceRealTime(benchmark::State& state) {
    engine::LogCapture quiet;
    const io::TempDir folder("voice-bench");
    std::filesystem::create_directories(folder.Path());
    const auto microphone = folder / "microphone.raw";
    const double seconds = kSecondsPerIteration * static_cast<double>(state.max_iterations) + 2;
    testsupport::WriteVoiceInput(microphone, {{220, seconds, 0.3}});
    setenv("SDL_DISKAUDIOFILEIN", microphone.c_str(), 1);
    if (!OpenMixer(state)) return;
    {
        VoiceAudio audio;
        audio.SetPlaybackOn(true);
        if (!audio.OpenCapture()) return state.SkipWithError("no microphone");
        uint32_t sequence = 0;
        size_t sent = 0;
        // The device's own frames stand in for the two speakers' (same size and content as real speech frames).
        RunRealTime(state, [&] {
            for (const auto& frame : audio.TakeFrames()) {
                audio.Play("ada", sequence, frame.opus);
                audio.Play("bob", sequence, frame.opus);
                ++sequence;
                sent += frame.opus.size();
            }
        });
        state.counters["frames_per_second"] =
            benchmark::Counter(static_cast<double>(sequence), benchmark::Counter::kIsRate);
        state.counters["bytes_per_frame"] = sequence ? static_cast<double>(sent) / sequence : 0;
    }
    media::AudioMixer::Close();
}
BENCHMARK(BM_VoiceDeviceRealTime)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_MixerAloneRealTime(benchmark::State& state) {
    engine::LogCapture quiet;
    if (!OpenMixer(state)) return;
    RunRealTime(state, [] {});
    media::AudioMixer::Close();
}
BENCHMARK(BM_MixerAloneRealTime)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

void BM_VoiceFrameWork(benchmark::State& state) {
    engine::LogCapture quiet;
    const auto tone = testsupport::ToneSamples({{220, 1, 0.3}}, VoiceAudio::kSampleRate);
    media::VoiceEncoder encoder;
    media::SilenceGate gate(VoiceAudio::kSpeechLevel);
    std::array<media::VoiceSpeaker, 2> speakers;
    std::array<int16_t, media::AudioMixer::kFrequency / 50 * media::AudioMixer::kChannels> mixed{};
    uint32_t sequence = 0;
    size_t at = 0;
    for (auto _ : state) {
        const std::span<const int16_t> frame(tone.data() + at, VoiceAudio::kFrameSamples);
        at = (at + VoiceAudio::kFrameSamples) % tone.size();
        if (!gate.Pass(media::VoiceLevel(frame))) continue;
        const auto packet = encoder.Encode(frame);
        for (auto& speaker : speakers) {
            speaker.Queue(speaker.Receive(sequence, packet, media::VoiceJitterBuffer::Playout::Ample));
            speaker.MixInto(mixed.data(), static_cast<int>(mixed.size() / 2));
        }
        ++sequence;
        benchmark::DoNotOptimize(mixed.data());
    }
    // 100 × seconds / (iterations × 20 ms): the share of one core at 50 frames a second.
    state.counters["cpu_percent_of_one_core"] =
        benchmark::Counter(0.0002, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VoiceFrameWork);

}  // namespace

BENCHMARK_MAIN();
