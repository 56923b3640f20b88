#pragma once
// The device's voice audio as the voice client drives it. The capture device is open only while the input
// devices are unmuted and playback is on only while the output devices are. Captured frames go into the channel
// the device transmits into, and only while that channel's audio is connected and the input is unmuted; relayed
// frames of a channel whose audio is connected are played. The participants' speech and energy follow what this
// device hears of each speaker, and, for the self participant, what it captures.
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/net/voice/VoiceAudioDeviceSet.h"
#include "platform/net/voice/VoiceMessages.h"

namespace media {
class VoiceAudio;
}

namespace net {

class VoiceLink;

namespace voice {

class ChannelSession;
class LoginSession;

class AudioRoute {
public:
    // Speech stays detected this long after the last frame above the speech level.
    static constexpr std::chrono::milliseconds kSpeechHold{300};

    AudioRoute(media::VoiceAudio& audio, AudioDeviceSet& input, AudioDeviceSet& output);
    ~AudioRoute();
    AudioRoute(const AudioRoute&) = delete;
    AudioRoute& operator=(const AudioRoute&) = delete;

    void Heard(const LoginSession& login, const msg::VoiceAudioRelayed& frame);
    // Sends what was captured and updates the speech levels; `login` is the one holding the link, if any.
    void Service(LoginSession* login, VoiceLink& link);

private:
    using Clock = std::chrono::steady_clock;  // audio runs in real time, whatever the game's time scale
    void FollowInput(bool muted);  // the capture device is open only while the input is unmuted
    void SendCaptured(const LoginSession* login, VoiceLink& link);
    void UpdateLevels(ChannelSession& channel, bool transmitsHere);
    // The speakers no longer in a channel whose audio is connected.
    void ForgetGoneSpeakers(const LoginSession* login);
    bool Speaking(const std::optional<Clock::time_point>& lastSpeech) const;

    media::VoiceAudio& audio_;
    AudioDeviceSet& input_;
    AudioDeviceSet& output_;
    engine::ListenerList<void(bool)>::Id inputListener_;
    engine::ListenerList<void(bool)>::Id outputListener_;
    uint32_t sequence_ = 0;
    std::optional<Clock::time_point> lastSpoken_;  // the last frame sent above the speech level
    // Every speaker heard, by account name, with the last frame heard above the speech level.
    std::map<std::string, std::optional<Clock::time_point>> lastHeard_;
    std::set<std::string> malformedFrom_;  // speakers whose last frame was no base64
};

}  // namespace voice
}  // namespace net
