/*
 * Maps the RMS of a block linearly in decibels onto 0..1.
 */
#include "platform/media/VoiceLevel.h"

#include <algorithm>
#include <cmath>

namespace media {
namespace {

constexpr double kFloorDecibels = -60;

}  // namespace

float VoiceLevel(std::span<const int16_t> samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    const double rms = std::sqrt(sum / static_cast<double>(samples.size())) / 32768.0;
    // Digital silence leaves here, as the logarithm of 0 is minus infinity.
    if (rms <= 0) return 0;
    const double decibels = 20 * std::log10(rms);
    // An RMS of 0.1 is -20 dB, which gives 1 - 20/60, about 0.67.
    return static_cast<float>(std::clamp(1 - decibels / kFloorDecibels, 0.0, 1.0));
}

}  // namespace media
