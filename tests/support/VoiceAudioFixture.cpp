/*
 * Judges the mixer's progress by the size of its growing output file, and polls a condition on
 * that size against a real-time deadline.
 */
#include "tests/support/VoiceAudioFixture.h"

#include <thread>

namespace testsupport {

std::uintmax_t VoiceAudioFixture::OutputBytes() const {
    std::error_code error;
    // The error_code overload does not throw, so a file that does not exist yet counts as 0 bytes.
    const auto size = std::filesystem::file_size(outputFile, error);
    return error ? 0 : size;
}

bool VoiceAudioFixture::WaitFor(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so one that already holds succeeds even with zero
    // seconds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void VoiceAudioFixture::WaitForOutput(std::uintmax_t fromByte, double seconds) {
    const auto target = fromByte + static_cast<std::uintmax_t>(seconds * kOutputBytesPerSecond);
    ASSERT_TRUE(WaitFor([&] { return OutputBytes() >= target; })) << "the mixer wrote " << OutputBytes();
}

}  // namespace testsupport
