#pragma once
// Voice capture and playback of one device: 48 kHz mono, 20 ms frames coded with Opus. The capture device is
// opened only on request (the player's microphone toggle) and closed again; a frame below the speech level
// (after a short hang-over, see SilenceGate) is not returned, so nothing is sent while the player is quiet.
// Received frames are put in order, decoded and buffered per speaker (VoiceSpeaker), and the speakers are
// mixed into the game's audio output (the one mixer of the process, AudioMixer), so headless runs on SDL's
// "disk" driver write what is heard to the mixer's output file. Main loop only; the SDL audio threads only
// move samples.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace media {

class SilenceGate;
class VoiceCapture;
class VoiceEncoder;
class VoicePlayback;

struct VoiceFrame {
    std::vector<uint8_t> opus;  // one 20 ms frame
    float energy = 0;           // 0..1, the frame's level
};

class VoiceAudio {
public:
    static constexpr int kSampleRate = 48000;
    static constexpr int kFrameSamples = kSampleRate / 50;  // 20 ms
    // The level (0..1, see VoiceLevel) from which a frame counts as speech: about -45 dBFS. Levels at or above
    // it are what a listener would call someone speaking.
    static constexpr float kSpeechLevel = 0.25f;

    VoiceAudio();
    ~VoiceAudio();
    VoiceAudio(const VoiceAudio&) = delete;
    VoiceAudio& operator=(const VoiceAudio&) = delete;

    // Opens the capture device (SDL's default, or the disk driver's input file in tests); false, logged, when it
    // cannot be opened. Closing drops what was captured and not taken.
    bool OpenCapture();
    void CloseCapture();
    bool IsCaptureOpen() const;
    // The frames captured and encoded since the last call, silent ones left out.
    std::vector<VoiceFrame> TakeFrames();
    float CaptureEnergy() const;  // the level of the last captured frame

    // Playback into the game's output, off at the start; while off, received frames are dropped.
    void SetPlaybackOn(bool on);
    bool IsPlaybackOn() const;
    void Play(const std::string& speaker, uint32_t sequence, std::span<const uint8_t> opus);
    void ForgetSpeaker(const std::string& speaker);
    float SpeakerEnergy(const std::string& speaker) const;  // the level of what was last heard from `speaker`

private:
    std::unique_ptr<VoiceCapture> capture_;
    std::unique_ptr<VoiceEncoder> encoder_;
    std::unique_ptr<SilenceGate> gate_;
    std::unique_ptr<VoicePlayback> playback_;
    std::array<int16_t, kFrameSamples> captured_{};
    float captureEnergy_ = 0;
};

}  // namespace media
