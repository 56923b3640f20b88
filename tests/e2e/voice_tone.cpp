// Microphone input files and what a device heard, for the voice end-to-end tests, in the formats of SDL's
// "disk" audio driver.
//   voice-tone write FILE SEGMENT...        writes a 48 kHz mono input file (SDL_DISKAUDIOFILEIN); a SEGMENT is
//                                           HERTZ:SECONDS[:AMPLITUDE], amplitude 0..1 of full scale (0.3 when
//                                           left out); HERTZ 0 is silence
//   voice-tone levels FILE HERTZ WINDOW     prints "START LEVEL" for each WINDOW seconds of a mixer output file
//                                           (SDL_DISKAUDIOFILE, 44.1 kHz stereo): the peak amplitude of the sine
//                                           at HERTZ there
//   voice-tone loudest FILE HERTZ WINDOW    prints the loudest of those levels
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/DiskAudioFiles.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: voice-tone write FILE HERTZ:SECONDS[:AMPLITUDE]...\n"
                 "       voice-tone levels|loudest FILE HERTZ WINDOW_SECONDS\n");
    return 2;
}

bool ParseSegment(const std::string& text, testsupport::ToneSegment& segment) {
    segment.amplitude = 0.3;
    char* end = nullptr;
    segment.hertz = std::strtod(text.c_str(), &end);
    if (*end != ':') return false;
    segment.seconds = std::strtod(end + 1, &end);
    if (*end == ':') segment.amplitude = std::strtod(end + 1, &end);
    if (segment.hertz == 0) segment.amplitude = 0;
    return *end == '\0' && segment.hertz >= 0 && segment.seconds > 0 && segment.amplitude >= 0 &&
           segment.amplitude <= 1;
}

bool ParsePositive(const char* text, double& value) {
    char* end = nullptr;
    value = std::strtod(text, &end);
    return *end == '\0' && value > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string command = argv[1];
    if (command == "write") {
        std::vector<testsupport::ToneSegment> segments;
        for (int i = 3; i < argc; ++i) {
            testsupport::ToneSegment segment;
            if (!ParseSegment(argv[i], segment)) {
                std::fprintf(stderr, "voice-tone: not a segment: %s\n", argv[i]);
                return Usage();
            }
            segments.push_back(segment);
        }
        testsupport::WriteVoiceInput(argv[2], segments);
        return 0;
    }
    double hertz = 0, window = 0;
    if (argc != 5 || !ParsePositive(argv[3], hertz) || !ParsePositive(argv[4], window)) return Usage();
    const auto levels = testsupport::OutputToneLevels(argv[2], hertz, window);
    if (command == "loudest") {
        std::printf("%.4f\n", levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end()));
        return 0;
    }
    if (command != "levels") return Usage();
    for (size_t i = 0; i < levels.size(); ++i) std::printf("%.3f %.4f\n", static_cast<double>(i) * window, levels[i]);
    return 0;
}
