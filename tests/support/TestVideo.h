#pragma once
// Test videos made by the tests themselves with libavcodec's own encoders (MPEG-4 pictures, PCM sound, in
// Matroska): every frame is one flat grey, brighter frame by frame, so a decoded frame tells its number.
#include <filesystem>

namespace testsupport {

struct TestVideoSpec {
    int width = 64;
    int height = 48;
    int framesPerSecond = 10;
    int frames = 20;
    bool withSound = false;  // a 440 Hz tone as long as the pictures
};

// The grey level (0..255) of frame `index` of a video of `frames` frames.
int TestVideoLevel(int index, int frames);
// Writes the video; false when FFmpeg refuses.
bool EncodeTestVideo(const std::filesystem::path& file, const TestVideoSpec& spec);

}  // namespace testsupport
