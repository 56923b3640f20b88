#pragma once
// One channel of a login: its text and audio connections, its participants and its text log. Requests go to the
// service at once; their completions and every notification run from the client's Service().
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/ListenerList.h"
#include "platform/net/voice/VoiceMessages.h"
#include "platform/net/voice/VoiceTypes.h"

namespace net::voice {

class AudioRoute;
class Connection;
class LoginSession;

class ChannelSession : public std::enable_shared_from_this<ChannelSession> {
public:
    static constexpr size_t kMaxMessageLog = 200;  // the oldest lines go first

    // Made by LoginSession::GetChannelSession.
    ChannelSession(ChannelId channel, std::weak_ptr<Connection> connection, std::weak_ptr<LoginSession> login);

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
    // `text` is what an ordinary client would show; the service builds the notice's own text.
    void BeginSendMatchNotice(const MatchNotice& notice, const std::string& text, Completion done);

    // The archived texts the query picks arrive by archiveMessageAdded, then `done` runs (both from Service()).
    void BeginArchiveQuery(const ArchiveQuery& query, Completion done);

    // Notifications, raised from Service(). Property names: "AudioState", "TextState".
    engine::ListenerList<void(const std::string& property)> propertyChanged;
    engine::ListenerList<void(const Participant&)> participantAdded;
    engine::ListenerList<void(const Participant&)> participantRemoving;
    // Property names: "SpeechDetected", "AudioEnergy".
    engine::ListenerList<void(const Participant&, const std::string& property)> participantUpdated;
    engine::ListenerList<void(const ChannelTextMessage&)> messageAdded;
    engine::ListenerList<void(const ArchiveMessage&)> archiveMessageAdded;

private:
    friend class AudioRoute;
    friend class LoginSession;

    // The client's side: what the service said about this channel.
    bool IsJoined() const { return joined_; }
    bool WantsAudio() const { return wantAudio_; }
    void On(const msg::VoiceChannelState& m);
    void On(const msg::VoiceParticipantAdded& m);
    void On(const msg::VoiceParticipantRemoved& m);
    void On(const msg::VoiceText& m, bool fromSelf);
    void On(const msg::VoiceArchiveText& m);
    void On(const msg::VoiceArchiveDone& m);
    // The speech level of a participant as this device hears it (or captures it, for the self participant).
    void SetSpeech(const std::string& accountName, bool speaking, double energy);
    // The login ended: everything is disconnected and every participant leaves.
    void Lost(const std::string& reason);

    // Runs from Service(), or at once when the client is gone.
    void Complete(Completion done, const std::string& error);
    void SetStates(ConnectionState audio, ConnectionState text);
    void Notify(const char* property);
    void FinishRequest(Completion& pending, const std::string& error);
    void SendLine(const msg::VoiceSendText& line, Completion done);
    void TokenCame(const std::string& token, const std::string& error, bool audio, bool text);
    void RemoveEveryone();
    void Transmit(const msg::VoiceClientMessage& message);

    ChannelId channel_;
    std::weak_ptr<Connection> connection_;
    std::weak_ptr<LoginSession> login_;
    ConnectionState audioState_ = ConnectionState::Disconnected;
    ConnectionState textState_ = ConnectionState::Disconnected;
    bool transmitting_ = false;
    bool joined_ = false;     // the join went to the service and the channel is not yet left
    bool leaving_ = false;    // the leave went; answers to earlier requests are stale
    bool wantAudio_ = false;  // the audio asked for last
    uint64_t attempt_ = 0;    // a token answering an older connect is not used
    Completion connectDone_;
    Completion audioDone_;
    std::map<std::string, Participant> participants_;
    std::vector<ChannelTextMessage> messageLog_;
    std::map<std::string, Completion> queries_;  // archive queries under way, by id
    uint64_t queriesSent_ = 0;
    std::set<std::string> told_;  // properties whose notification waits for Service()
};

}  // namespace net::voice
