#pragma once
// The level of a block of voice samples on a 0..1 scale: its RMS in decibels below full scale, with
// -60 dBFS (and quieter) at 0 and full scale at 1, so the scale follows how loud speech sounds.
#include <cstdint>
#include <span>

namespace media {

float VoiceLevel(std::span<const int16_t> samples);

}  // namespace media
