#pragma once
// The game's client of the voice-and-text chat service beside its room service, one per device. A login session
// per account logs in with a token that the device's room connection asks the server for; a channel session per
// channel connects text, audio or both and carries the channel's participants, text log and audio. Everything is
// delivered through Service(), called once per frame on the main thread: notifications run only there.
// The microphone and speaker start muted; the capture device is open only while the input is unmuted.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/ListenerList.h"

namespace media {
class VoiceAudio;
}

namespace net {

class RoomClient;
class VoiceLink;

namespace voice {

enum class LoginState { LoggedOut = 0, LoggedIn = 1, LoggingIn = 2, LoggingOut = 3 };
enum class ConnectionState { Disconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };
enum class ChannelType { NonPositional = 0, Positional = 1 };
enum class TransmitPolicy { No = 0, Yes = 1 };
struct Channel3DProperties {};

// issuer, unique name, domain and display name; its account name is "issuer.name.domain" (unique per login).
struct AccountId {
    std::string issuer, name, domain, displayName;
    std::string AccountName() const;
    bool IsEmpty() const { return name.empty(); }
};

// issuer, channel name, domain and type; its key is what identifies the channel on the service.
struct ChannelId {
    std::string issuer, name, domain;
    ChannelType type = ChannelType::NonPositional;
    std::string Key() const;
    bool IsEmpty() const { return name.empty(); }
    friend auto operator<=>(const ChannelId&, const ChannelId&) = default;
};

struct Participant {
    std::string accountName;
    std::string displayName;
    ChannelId channel;
    bool isSelf = false;
    bool speechDetected = false;
    double audioEnergy = 0;  // 0..1
};

enum class MatchNoticeStatus { Open = 0, Closed = 1 };
struct MatchNotice {
    MatchNoticeStatus status = MatchNoticeStatus::Open;
    std::string address;  // an IPv4 address, checked by the service
};

struct ChannelTextMessage {
    ChannelId channel;
    std::string key;
    std::string senderAccountName;
    std::string senderDisplayName;
    bool fromSelf = false;
    std::string text;
    std::chrono::system_clock::time_point receivedTime;
    std::optional<MatchNotice> notice;  // only for a notice sent as one
};
using ArchiveMessage = ChannelTextMessage;

// A completion: empty on success, else the error text.
using Completion = std::function<void(const std::string& error)>;

// A set of audio devices (the microphones or the speakers) with one muted flag.
class AudioDeviceSet {
public:
    bool Muted() const { return muted_; }
    void SetMuted(bool muted);
    engine::ListenerList<void(bool muted)> mutedChanged;

private:
    bool muted_ = true;
};

class ChannelSession {
public:
    const ChannelId& Channel() const { return channel_; }
    ConnectionState AudioState() const { return audioState_; }
    ConnectionState TextState() const { return textState_; }
    bool IsTransmitting() const { return transmitting_; }
    const std::map<std::string, Participant>& Participants() const { return participants_; }  // by account name
    const std::vector<ChannelTextMessage>& MessageLog() const { return messageLog_; }         // bounded

    // A connect token is asked for on the room connection first; `done` runs from Service().
    void BeginConnect(bool audio, bool text, TransmitPolicy transmit, Completion done);
    void Disconnect();
    void BeginSetAudioConnected(bool audio, Completion done);
    void SetTransmission();  // this channel becomes the one the device transmits into
    void BeginSendText(const std::string& text, Completion done);
    void BeginSendMatchNotice(const MatchNotice& notice, const std::string& text, Completion done);

    // Notifications, raised from Service(). Property names: "AudioState", "TextState".
    engine::ListenerList<void(const std::string& property)> propertyChanged;
    engine::ListenerList<void(const Participant&)> participantAdded;
    engine::ListenerList<void(const Participant&)> participantRemoving;
    // Property names: "SpeechDetected", "AudioEnergy".
    engine::ListenerList<void(const Participant&, const std::string& property)> participantUpdated;
    engine::ListenerList<void(const ChannelTextMessage&)> messageAdded;
    engine::ListenerList<void(const ArchiveMessage&)> archiveMessageAdded;

private:
    // (state: the implementer's)
};

class LoginSession {
public:
    const AccountId& Account() const { return account_; }
    LoginState State() const { return state_; }
    // Asks the room connection for a login token, then logs in at `server` (informational: the link goes to the
    // device's room server); `done` runs from Service().
    void BeginLogin(Completion done);
    void Logout();
    // The channel sessions of this login, by channel id; GetChannelSession creates one when there is none.
    const std::map<ChannelId, std::shared_ptr<ChannelSession>>& ChannelSessions() const { return channels_; }
    std::shared_ptr<ChannelSession> GetChannelSession(const ChannelId& channel);
    void DeleteChannelSession(const ChannelId& channel);

    // Property name: "State".
    engine::ListenerList<void(const std::string& property)> propertyChanged;

private:
    // (state: the implementer's)
};

}  // namespace voice

// The client: its login sessions, its audio devices and the link to the service.
class VoiceClient {
public:
    // Token requests go over `room`; the voice link is room.NewVoiceLink(); audio runs on `audio` (may be null:
    // then nothing is captured or heard, as on a device without audio).
    VoiceClient(RoomClient& room, media::VoiceAudio* audio);
    ~VoiceClient();  // uninitialises

    void Initialize();
    void Uninitialize();  // logs every session out, closes the link and the audio devices
    bool IsInitialized() const;
    static void Cleanup();  // the library's static cleanup; harmless when nothing is left

    std::shared_ptr<voice::LoginSession> GetLoginSession(const voice::AccountId& account);
    voice::AudioDeviceSet& AudioInputDevices();
    voice::AudioDeviceSet& AudioOutputDevices();

    // Once per frame on the main thread: delivers what arrived, sends captured audio, raises notifications.
    void Service();
};
}  // namespace net
