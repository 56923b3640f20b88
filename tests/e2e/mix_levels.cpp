// The levels of what a device heard, from its mixer output file (SDL_DISKAUDIOFILE: 44.1 kHz stereo,
// signed 16-bit), one figure a line:
//   mix-levels FILE
//   seconds S            length of the file
//   full_scale N         samples at full scale (+32767 or -32768): clipped in the mix
//   peak_dbfs P          the loudest sample
//   rms_dbfs R           the whole file's RMS level
//   window_rms_dbfs_median M, window_rms_dbfs_p90 Q   RMS levels of its one-second windows (median, 90th percentile)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "tests/support/DiskAudioFiles.h"

namespace {

double Decibels(double level) { return level > 0 ? 20 * std::log10(level) : -120; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mix-levels FILE\n");
        return 2;
    }
    const std::vector<int16_t> samples = testsupport::OutputSamples(argv[1]);
    const size_t window = media::AudioMixer::kFrequency * media::AudioMixer::kChannels;
    long fullScale = 0;
    int peak = 0;
    double sum = 0, windowSum = 0;
    std::vector<double> windows;
    for (size_t i = 0; i < samples.size(); ++i) {
        const int s = samples[i];
        if (s >= 32767 || s <= -32768) ++fullScale;
        peak = std::max(peak, std::abs(s));
        const double x = s / 32768.0;
        sum += x * x;
        windowSum += x * x;
        if ((i + 1) % window == 0) {
            windows.push_back(Decibels(std::sqrt(windowSum / window)));
            windowSum = 0;
        }
    }
    std::sort(windows.begin(), windows.end());
    const auto at = [&](double fraction) {
        return windows.empty() ? -120 : windows[static_cast<size_t>(fraction * (windows.size() - 1))];
    };
    std::printf("seconds %.1f\n", static_cast<double>(samples.size()) / window);
    std::printf("full_scale %ld\n", fullScale);
    std::printf("peak_dbfs %.1f\n", Decibels(peak / 32768.0));
    std::printf("rms_dbfs %.1f\n", samples.empty() ? -120 : Decibels(std::sqrt(sum / samples.size())));
    std::printf("window_rms_dbfs_median %.1f\n", at(0.5));
    std::printf("window_rms_dbfs_p90 %.1f\n", at(0.9));
    return 0;
}
