#pragma once
// The game's client of the voice-and-text chat service beside its room service, one per device. A login session
// per account logs in with a token that the device's room connection asks the server for; a channel session per
// channel connects text, audio or both and carries the channel's participants, text log and audio. Everything is
// delivered through Service(), called once per frame on the main thread: notifications run only there.
// The microphone and speaker start muted; the capture device is open only while the input is unmuted.
#include <map>
#include <memory>
#include <string>

#include "platform/net/voice/VoiceAudioDeviceSet.h"
#include "platform/net/voice/VoiceChannelSession.h"
#include "platform/net/voice/VoiceLoginSession.h"
#include "platform/net/voice/VoiceTypes.h"

namespace media {
class VoiceAudio;
}

namespace net {

class RoomClient;

namespace voice {
class AudioRoute;
class Connection;
}

// The client: its login sessions, its audio devices and the link to the service.
class VoiceClient {
public:
    // Token requests go over `room`; the voice link is room.NewVoiceLink(); audio runs on `audio` (may be null:
    // then nothing is captured or heard, as on a device without audio). The client starts initialised.
    VoiceClient(RoomClient& room, media::VoiceAudio* audio);
    ~VoiceClient();  // uninitialises
    VoiceClient(const VoiceClient&) = delete;
    VoiceClient& operator=(const VoiceClient&) = delete;

    void Initialize();    // again after Uninitialize; nothing when initialised
    void Uninitialize();  // logs every session out, closes the link and the audio devices
    bool IsInitialized() const { return connection_ != nullptr; }
    static void Cleanup();  // the library's static cleanup; harmless when nothing is left

    // The session of this account, made at the first ask. Without initialisation its requests fail at once.
    std::shared_ptr<voice::LoginSession> GetLoginSession(const voice::AccountId& account);
    voice::AudioDeviceSet& AudioInputDevices() { return input_; }
    voice::AudioDeviceSet& AudioOutputDevices() { return output_; }

    // Once per frame on the main thread: delivers what arrived, sends captured audio, raises notifications.
    void Service();

private:
    RoomClient& room_;
    std::shared_ptr<voice::Connection> connection_;
    std::map<std::string, std::shared_ptr<voice::LoginSession>> logins_;  // by account name
    voice::AudioDeviceSet input_;
    voice::AudioDeviceSet output_;
    std::unique_ptr<voice::AudioRoute> audioRoute_;  // none without audio
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);  // watched by Service()
};

}  // namespace net
