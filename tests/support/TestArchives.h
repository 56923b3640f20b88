#pragma once
// Archives and sounds that tests build in memory: zip archives (libzip) and short WAV tones, and a
// voice-over bundle made of them.
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using ArchiveEntries = std::vector<std::pair<std::string, std::string>>;  // name, bytes

std::string MakeZip(const ArchiveEntries& entries);
// A mono 16-bit WAV file of a 440 Hz tone, `seconds` long at 22050 Hz.
std::string MakeWav(double seconds);
// A voice-over bundle whose lists hold one clip each, named after the list ("correctAnswerVoices.wav"),
// each `seconds` long; lists in `empty` are left out.
std::string MakeVoicesBundle(double seconds, const std::vector<std::string>& empty = {});

}  // namespace testsupport
