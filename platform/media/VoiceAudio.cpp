/*
 * Joins the voice parts into two independent paths. On the way out, TakeFrames pulls captured
 * frames, measures them, lets the gate drop the quiet ones and encodes the rest; on the way in,
 * Play hands packets to the playback, which feeds the game's mixer. The capture path shares one
 * frame buffer and the last measured level.
 */
#include "platform/media/VoiceAudio.h"

#include "platform/media/AudioMixer.h"
#include "platform/media/SilenceGate.h"
#include "platform/media/VoiceCapture.h"
#include "platform/media/VoiceEncoder.h"
#include "platform/media/VoiceLevel.h"
#include "platform/media/VoicePlayback.h"

namespace media {

VoiceAudio::VoiceAudio()
    : capture_(std::make_unique<VoiceCapture>()),
      encoder_(std::make_unique<VoiceEncoder>()),
      gate_(std::make_unique<SilenceGate>(kSpeechLevel)),
      playback_(std::make_unique<VoicePlayback>()) {
    AudioMixer::EnsureOpen();  // what is heard goes out through the game's mixer
}

VoiceAudio::~VoiceAudio() = default;

bool VoiceAudio::OpenCapture() { return capture_->Open(); }

void VoiceAudio::CloseCapture() {
    capture_->Close();
    // A hang-over left from the last speech must not let quiet frames through when the microphone
    // opens again.
    gate_->Reset();
    captureEnergy_ = 0;
}

bool VoiceAudio::IsCaptureOpen() const { return capture_->IsOpen(); }

std::vector<VoiceFrame> VoiceAudio::TakeFrames() {
    std::vector<VoiceFrame> frames;
    while (capture_->TakeFrame(captured_)) {
        // Stored before the gate decides, so CaptureEnergy also follows frames that are not
        // returned; gating before Encode spares the encoder's work on them.
        captureEnergy_ = VoiceLevel(captured_);
        if (!gate_->Pass(captureEnergy_)) continue;
        auto packet = encoder_->Encode(captured_);
        if (!packet.empty()) frames.push_back({std::move(packet), captureEnergy_});
    }
    return frames;
}

float VoiceAudio::CaptureEnergy() const { return captureEnergy_; }

void VoiceAudio::SetPlaybackOn(bool on) { playback_->SetOn(on); }

bool VoiceAudio::IsPlaybackOn() const { return playback_->IsOn(); }

void VoiceAudio::Play(const std::string& speaker, uint32_t sequence, std::span<const uint8_t> opus) {
    playback_->Play(speaker, sequence, opus);
}

void VoiceAudio::ForgetSpeaker(const std::string& speaker) { playback_->Forget(speaker); }

float VoiceAudio::SpeakerEnergy(const std::string& speaker) const { return playback_->Level(speaker); }

}  // namespace media
