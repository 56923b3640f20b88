#pragma once
// For tests of voice audio on SDL's "disk" driver: the mixer writes what the device hears to a file in a temp
// folder, and the microphone reads the test's input file. The devices run in real time, so the tests wait
// (with a deadline) for the audio threads rather than for the main loop's clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "platform/engine/LogCapture.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/VoiceAudio.h"
#include "tests/support/DiskAudioDevices.h"
#include "tests/support/DiskAudioFiles.h"
#include "tests/support/TempFolders.h"

namespace testsupport {

class VoiceAudioFixture : public ::testing::Test, protected DiskAudioDevices {
protected:
    static constexpr std::uintmax_t kOutputBytesPerSecond = media::AudioMixer::kFrequency * 4;

    engine::LogCapture log;

    std::uintmax_t OutputBytes() const;
    // Waits until `done` holds, at most `seconds` of real time; whether it held.
    static bool WaitFor(const std::function<bool()>& done, double seconds = 10);
    // Waits until the device has written `seconds` more of output after `fromByte`.
    void WaitForOutput(std::uintmax_t fromByte, double seconds);
};

}  // namespace testsupport
