/*
 * Carries voice between the audio device and the voice link. Mute changes reach the device through
 * listeners, relayed frames enter through Heard, and each Service call sends what was captured,
 * forgets speakers who are gone and then refreshes the participants' levels. The directions meet
 * in the times of the last loud frame, lastSpoken_ for capture and lastHeard_ for each speaker,
 * from which UpdateLevels decides who is speaking.
 */
#include "platform/net/voice/VoiceAudioRoute.h"

#include "platform/engine/Log.h"
#include "platform/media/VoiceAudio.h"
#include "platform/net/voice/VoiceChannelSession.h"
#include "platform/net/voice/VoiceLink.h"
#include "platform/net/voice/VoiceLoginSession.h"
#include "platform/text/Base64.h"

namespace net::voice {

AudioRoute::AudioRoute(media::VoiceAudio& audio, AudioDeviceSet& input, AudioDeviceSet& output)
    : audio_(audio), input_(input), output_(output) {
    inputListener_ = input_.mutedChanged.Add([this](bool muted) { FollowInput(muted); });
    outputListener_ = output_.mutedChanged.Add([this](bool muted) { audio_.SetPlaybackOn(!muted); });
    // The listeners hear only later changes, so the flags as they stand now are applied once by
    // hand.
    FollowInput(input_.Muted());
    audio_.SetPlaybackOn(!output_.Muted());
}

AudioRoute::~AudioRoute() {
    // The listeners capture this, so they must be gone before the object is.
    input_.mutedChanged.Remove(inputListener_);
    output_.mutedChanged.Remove(outputListener_);
    audio_.CloseCapture();
    audio_.SetPlaybackOn(false);
}

void AudioRoute::FollowInput(bool muted) {
    if (!muted) {
        // A failed open is only logged; the next attempt comes with the next unmute.
        if (!audio_.OpenCapture()) engine::Log::Warning("Voice client: the microphone could not be opened");
        return;
    }
    // What was captured and not yet sent goes with the device: nothing leaves after this line.
    if (audio_.IsCaptureOpen())
        engine::Log::Info("Voice client: microphone muted after ", sequence_, " audio frames sent");
    audio_.CloseCapture();
}

void AudioRoute::Heard(const LoginSession& login, const msg::VoiceAudioRelayed& frame) {
    const ChannelSession* channel = login.FindChannel(frame.channel);
    if (!channel || channel->AudioState() != ConnectionState::Connected || output_.Muted()) return;
    const std::optional<std::string> opus = text::DecodeBase64(frame.data);
    if (!opus || opus->empty()) {
        // Logged once a run, so a sender of junk cannot flood the log.
        if (malformedFrom_.insert(frame.from).second)
            engine::Log::Warning("Voice client: malformed audio frames from ", frame.from, " are dropped");
        return;
    }
    // A good frame ends the run, so the next malformed one from this speaker is logged again.
    malformedFrom_.erase(frame.from);
    audio_.Play(frame.from, frame.sequence,
                std::span(reinterpret_cast<const uint8_t*>(opus->data()), opus->size()));
    // The entry is made even for a quiet frame, so that ForgetGoneSpeakers later releases this
    // speaker in audio_ too.
    std::optional<Clock::time_point>& lastSpeech = lastHeard_[frame.from];
    if (audio_.SpeakerEnergy(frame.from) >= media::VoiceAudio::kSpeechLevel) lastSpeech = Clock::now();
}

void AudioRoute::Service(LoginSession* login, VoiceLink& link) {
    SendCaptured(login, link);
    // Runs without a login as well, and then forgets every speaker.
    ForgetGoneSpeakers(login);
    if (!login) return;
    for (const auto& [id, channel] : login->ChannelSessions()) UpdateLevels(*channel, id == login->TransmitChannel());
}

void AudioRoute::SendCaptured(const LoginSession* login, VoiceLink& link) {
    if (!audio_.IsCaptureOpen()) return;
    // Frames are taken before the channel is checked, so speech captured with no connected channel
    // is discarded instead of being sent late.
    const std::vector<media::VoiceFrame> frames = audio_.TakeFrames();
    const ChannelSession* channel =
        login && login->State() == LoginState::LoggedIn ? login->FindChannel(login->TransmitChannel().name) : nullptr;
    if (frames.empty() || !channel || channel->AudioState() != ConnectionState::Connected || input_.Muted()) return;
    for (const media::VoiceFrame& frame : frames) {
        const std::string_view bytes(reinterpret_cast<const char*>(frame.opus.data()), frame.opus.size());
        // The sequence runs on across channels and mutes; it is not restarted.
        link.Transmit(msg::VoiceAudioFrame{channel->Channel().name, sequence_++, text::EncodeBase64(bytes)});
        if (frame.energy >= media::VoiceAudio::kSpeechLevel) lastSpoken_ = Clock::now();
    }
}

void AudioRoute::UpdateLevels(ChannelSession& channel, bool transmitsHere) {
    const bool audible = channel.AudioState() == ConnectionState::Connected;
    std::vector<std::pair<std::string, bool>> accounts;  // SetSpeech may tell listeners, who may change the set
    for (const auto& [account, participant] : channel.Participants())
        accounts.emplace_back(account, participant.isSelf);
    for (const auto& [account, isSelf] : accounts) {
        const auto heard = lastHeard_.find(account);
        // The self participant speaks only in the channel transmitted into, while others count as
        // speaking in every connected channel that lists them.
        const bool speaking = audible && (isSelf ? transmitsHere && !input_.Muted() && Speaking(lastSpoken_)
                                                 : heard != lastHeard_.end() && Speaking(heard->second));
        const double energy = !speaking ? 0.0 : isSelf ? audio_.CaptureEnergy() : audio_.SpeakerEnergy(account);
        channel.SetSpeech(account, speaking, energy);
    }
}

bool AudioRoute::Speaking(const std::optional<Clock::time_point>& lastSpeech) const {
    // With a hold of 300 ms, a loud frame 200 ms old still counts as speech and one 300 ms old
    // does not, which bridges short pauses between words.
    return lastSpeech && Clock::now() - *lastSpeech < kSpeechHold;
}

void AudioRoute::ForgetGoneSpeakers(const LoginSession* login) {
    // A speaker may share several channels with this device, so one connected channel that lists
    // the account is enough to keep the entry.
    std::erase_if(lastHeard_, [&](const auto& entry) {
        if (login)
            for (const auto& [id, channel] : login->ChannelSessions())
                if (channel->AudioState() == ConnectionState::Connected &&
                    channel->Participants().contains(entry.first))
                    return false;
        audio_.ForgetSpeaker(entry.first);
        return true;
    });
}

}  // namespace net::voice
