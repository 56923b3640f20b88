#pragma once
// SDL's "disk" audio driver for a test: the mixer writes what this process hears to a file in a temp folder, and
// a microphone reads the test's input file. The mixer is closed when this goes.
#include <filesystem>
#include <string>

#include "platform/media/AudioMixer.h"
#include "tests/support/TempFolders.h"

namespace testsupport {

struct DiskAudioDevices {
    explicit DiskAudioDevices(const std::string& what = "voice-audio") : folder(what) {}
    ~DiskAudioDevices() { media::AudioMixer::Close(); }
    DiskAudioDevices(const DiskAudioDevices&) = delete;
    DiskAudioDevices& operator=(const DiskAudioDevices&) = delete;

    io::TempDir folder;
    std::filesystem::path outputFile = folder / "heard.raw";
    std::filesystem::path inputFile = folder / "microphone.raw";
    bool folderMade = std::filesystem::create_directories(folder.Path());
    io::ScopedEnv output{"SDL_DISKAUDIOFILE", outputFile.c_str()};
    io::ScopedEnv input{"SDL_DISKAUDIOFILEIN", inputFile.c_str()};
    bool mixerOpen = media::AudioMixer::Open("disk");
};

}  // namespace testsupport
