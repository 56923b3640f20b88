/*
 * Tracks one channel on the client: requests check the current state, send a message and hold a
 * completion, and the service's answers, arriving in the On overloads, settle both. A connect
 * fetches a token first, and the join goes out only from TokenCame. The members joined_, leaving_
 * and attempt_ decide which late answers still count. Listeners are told through closures posted
 * to the connection, which hold weak references, so a session dropped meanwhile is not notified.
 * Most state changes before its notification is posted, but a participant is removed only when the
 * posted closure runs.
 */
#include "platform/net/voice/VoiceChannelSession.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/net/voice/VoiceConnection.h"
#include "platform/net/voice/VoiceLoginSession.h"

namespace net::voice {
namespace {

constexpr double kEnergyStep = 0.01;  // smaller changes of a participant's level are not told

ConnectionState StateOf(bool connected) {
    return connected ? ConnectionState::Connected : ConnectionState::Disconnected;
}

// A text sent as a match notice carries its status and address; an ordinary line none.
std::optional<MatchNotice> NoticeOf(const std::string& status, const std::string& address) {
    // Any other status, the empty one included, makes the text an ordinary line.
    if (status != "Open" && status != "Closed") return std::nullopt;
    return MatchNotice{status == "Open" ? MatchNoticeStatus::Open : MatchNoticeStatus::Closed, address};
}

}  // namespace

ChannelSession::ChannelSession(ChannelId channel, std::weak_ptr<Connection> connection,
                               std::weak_ptr<LoginSession> login)
    : channel_(std::move(channel)), connection_(std::move(connection)), login_(std::move(login)) {}

void ChannelSession::BeginConnect(bool audio, bool text, TransmitPolicy transmit, Completion done) {
    const std::shared_ptr<LoginSession> login = login_.lock();
    const std::shared_ptr<Connection> connection = connection_.lock();
    if (!login || !connection || login->State() != LoginState::LoggedIn)
        return Complete(std::move(done), "not logged in");
    if (!audio && !text) return Complete(std::move(done), "neither audio nor text asked for");
    // Covers every phase of a connect: the states are Connecting while the token is awaited, and
    // joined_ is set once the join is sent.
    if (joined_ || connectDone_ || audioState_ != ConnectionState::Disconnected ||
        textState_ != ConnectionState::Disconnected)
        return Complete(std::move(done), "the channel is already connected or being connected");
    connectDone_ = std::move(done);
    wantAudio_ = audio;
    // Set before the token is asked for, so that a second connect is refused and Disconnect finds
    // something to undo.
    SetStates(audio ? ConnectionState::Connecting : ConnectionState::Disconnected,
              text ? ConnectionState::Connecting : ConnectionState::Disconnected);
    // Chosen before the token comes, because the join sent by TokenCame tells the service whether
    // the device transmits into this channel.
    if (transmit == TransmitPolicy::Yes) login->TransmitInto(channel_);
    // Disconnect and Lost advance the number too. If a connect takes 1 and a disconnect makes it
    // 2, the token for 1 is ignored; Disconnect has already finished that connect's completion.
    const uint64_t attempt = ++attempt_;
    connection->RequestToken(
        {"connect", login->Account().displayName, channel_.name},
        [self = weak_from_this(), attempt, audio, text](const std::string& token, const std::string& error) {
            const std::shared_ptr<ChannelSession> session = self.lock();
            if (session && session->attempt_ == attempt) session->TokenCame(token, error, audio, text);
        });
}

void ChannelSession::TokenCame(const std::string& token, const std::string& error, bool audio, bool text) {
    const std::shared_ptr<LoginSession> login = login_.lock();
    // The login may have ended while the token was under way, so its state is checked again; an
    // error from the token request takes precedence.
    const std::string failure = !error.empty() ? error
                                : !login || login->State() != LoginState::LoggedIn ? "not logged in"
                                                                                     : "";
    if (!failure.empty()) {
        SetStates(ConnectionState::Disconnected, ConnectionState::Disconnected);
        return FinishRequest(connectDone_, failure);
    }
    // Set without waiting for the answer, so a Disconnect from here on sends a leave. connectDone_
    // stays pending until the channel's state arrives.
    joined_ = true;
    Transmit(msg::VoiceJoin{channel_.name, static_cast<int>(channel_.type), audio, text,
                            login->TransmitChannel() == channel_, token});
}

void ChannelSession::Disconnect() {
    if (audioState_ == ConnectionState::Disconnected && textState_ == ConnectionState::Disconnected) return;
    ++attempt_;
    // No join was sent, so there is nothing for the service to answer and the states drop straight
    // to Disconnected.
    if (!joined_) {
        SetStates(ConnectionState::Disconnected, ConnectionState::Disconnected);
    } else {
        // A side that is not in use keeps its state: connected audio without text becomes
        // Disconnecting and Disconnected.
        const auto leaving = [](ConnectionState s) {
            return s == ConnectionState::Disconnected ? s : ConnectionState::Disconnecting;
        };
        leaving_ = true;
        SetStates(leaving(audioState_), leaving(textState_));
        Transmit(msg::VoiceLeave{channel_.name});
    }
    // Pending requests fail now and do not wait for the answer to the leave.
    FinishRequest(connectDone_, "the channel was disconnected");
    FinishRequest(audioDone_, "the channel was disconnected");
}

void ChannelSession::BeginSetAudioConnected(bool audio, Completion done) {
    if (!joined_ || leaving_ || connectDone_) return Complete(std::move(done), "the channel is not connected");
    if (audioDone_) return Complete(std::move(done), "an audio change is already under way");
    wantAudio_ = audio;
    // The audio is already as asked, so the request succeeds without a message to the service.
    if (audioState_ == StateOf(audio)) return Complete(std::move(done), "");
    audioDone_ = std::move(done);
    // The text state is passed unchanged, so only AudioState is notified.
    SetStates(audio ? ConnectionState::Connecting : ConnectionState::Disconnecting, textState_);
    const std::shared_ptr<LoginSession> login = login_.lock();
    Transmit(msg::VoiceSetAudio{channel_.name, audio, login && login->TransmitChannel() == channel_});
}

void ChannelSession::SetTransmission() {
    if (const std::shared_ptr<LoginSession> login = login_.lock()) login->TransmitInto(channel_);
}

void ChannelSession::BeginSendText(const std::string& text, Completion done) {
    SendLine(msg::VoiceSendText{channel_.name, text, "", ""}, std::move(done));
}

void ChannelSession::BeginSendMatchNotice(const MatchNotice& notice, const std::string& text, Completion done) {
    SendLine(msg::VoiceSendText{channel_.name, text, ToString(notice.status), notice.address}, std::move(done));
}

void ChannelSession::SendLine(const msg::VoiceSendText& line, Completion done) {
    const std::shared_ptr<LoginSession> login = login_.lock();
    if (!login || !joined_ || leaving_ || textState_ != ConnectionState::Connected)
        return Complete(std::move(done), "the channel's text is not connected");
    // The completion goes to the login along with the line, so Disconnect and Lost of this session
    // do not finish it.
    login->SendText(line, std::move(done));
}

void ChannelSession::On(const msg::VoiceChannelState& m) {
    if (leaving_ && (m.audio || m.text)) return;  // the answer to a request from before the leave
    if (!m.error.empty()) engine::Log::Warning("Voice client: channel ", channel_.name, ": ", m.error);
    transmitting_ = m.transmitting;
    // Either side keeps the channel joined. Only an answer with both off ends it and clears
    // leaving_, after which a new connect is accepted.
    joined_ = m.audio || m.text;
    if (!joined_) {
        leaving_ = false;
        transmitting_ = false;
        // Posted before the state changes below, so listeners hear of the departures first unless
        // a state notification was already waiting.
        RemoveEveryone();
    }
    SetStates(StateOf(m.audio), StateOf(m.text));
    // The two are not pending together: an audio change is refused during a connect, and a connect
    // is refused while the channel is joined.
    if (connectDone_) FinishRequest(connectDone_, m.error);
    else if (audioDone_) FinishRequest(audioDone_, m.error);
}

void ChannelSession::On(const msg::VoiceParticipantAdded& m) {
    const std::shared_ptr<LoginSession> login = login_.lock();
    // A repeated message for a listed account only updates inAudio; participantAdded is not raised
    // again.
    auto [it, added] = participants_.try_emplace(m.accountName);
    Participant& participant = it->second;
    participant.inAudio = m.audio;
    if (!added) {
        // Someone who left the audio can no longer be heard, so the speech flag and level are
        // reset at once.
        if (!m.audio) SetSpeech(m.accountName, false, 0);
        return;
    }
    participant.accountName = m.accountName;
    participant.displayName = m.displayName;
    participant.channel = channel_;
    participant.isSelf = login && login->Account().AccountName() == m.accountName;
    // Listeners get a copy taken now, which later changes do not alter.
    if (const std::shared_ptr<Connection> connection = connection_.lock())
        connection->Post([self = weak_from_this(), copy = participant] {
            if (const std::shared_ptr<ChannelSession> session = self.lock()) session->participantAdded.Raise(copy);
        });
}

void ChannelSession::On(const msg::VoiceParticipantRemoved& m) {
    const std::shared_ptr<Connection> connection = connection_.lock();
    if (!connection || !participants_.contains(m.accountName)) return;
    // Raised while the participant is still listed, as it is about to go.
    connection->Post([self = weak_from_this(), account = m.accountName] {
        const std::shared_ptr<ChannelSession> session = self.lock();
        if (!session) return;
        // Looked up again because two removals of one account can be queued before either runs;
        // the second then finds nothing and raises nothing.
        const auto it = session->participants_.find(account);
        if (it == session->participants_.end()) return;
        const Participant leaving = it->second;
        session->participantRemoving.Raise(leaving);
        // Erased by name, since the map may have changed while the listeners ran and the iterator
        // may no longer be valid.
        session->participants_.erase(account);
    });
}

void ChannelSession::On(const msg::VoiceText& m, bool fromSelf) {
    // Stamped with this device's clock on arrival, whereas an archived message shows the sentAt it
    // came with.
    ChannelTextMessage message{channel_, m.key, m.senderAccount, m.senderDisplayName, fromSelf, m.text,
                               std::chrono::system_clock::now(), NoticeOf(m.matchStatus, m.matchAddress)};
    if (messageLog_.size() == kMaxMessageLog) messageLog_.erase(messageLog_.begin());
    // The log takes its copy first, because message is moved into the closure below.
    messageLog_.push_back(message);
    if (const std::shared_ptr<Connection> connection = connection_.lock())
        connection->Post([self = weak_from_this(), message = std::move(message)] {
            if (const std::shared_ptr<ChannelSession> session = self.lock()) session->messageAdded.Raise(message);
        });
}

void ChannelSession::BeginArchiveQuery(const ArchiveQuery& query, Completion done) {
    if (!joined_ || leaving_ || textState_ != ConnectionState::Connected)
        return Complete(std::move(done), "the channel's text is not connected");
    // Times travel as whole milliseconds since the clock's epoch: 12.5 seconds after it becomes
    // 12500.
    const auto millis = [](std::chrono::system_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    };
    // The counter gives each query of this session its own id, "a1", then "a2", so several can be
    // under way at once. The zeros for start and end mean no time limit.
    msg::VoiceArchiveQuery request{channel_.name, "a" + std::to_string(++queriesSent_), 0, 0, query.searchText,
                                   query.maxCount, query.afterId, query.beforeId, query.firstMessageIndex};
    if (query.window) {
        request.start = millis(query.window->first);
        request.end = millis(query.window->second);
    }
    // Stored before the request goes out, as answers whose id is not listed here are dropped.
    queries_[request.queryId] = std::move(done);
    Transmit(request);
}

void ChannelSession::On(const msg::VoiceArchiveText& m) {
    const std::shared_ptr<Connection> connection = connection_.lock();
    // Texts for a query that is finished, or was failed by Lost, are ignored.
    if (!connection || !queries_.contains(m.queryId)) return;
    const std::shared_ptr<LoginSession> login = login_.lock();
    ArchiveMessage message{channel_, m.key, m.senderAccount, m.senderDisplayName,
                           login && login->Account().AccountName() == m.senderAccount, m.text,
                           std::chrono::system_clock::time_point(std::chrono::milliseconds(m.sentAt)),
                           NoticeOf(m.matchStatus, m.matchAddress)};
    connection->Post([self = weak_from_this(), message = std::move(message)] {
        if (const std::shared_ptr<ChannelSession> session = self.lock()) session->archiveMessageAdded.Raise(message);
    });
}

void ChannelSession::On(const msg::VoiceArchiveDone& m) {
    const auto it = queries_.find(m.queryId);
    if (it == queries_.end()) return;
    // Taken out of the map before it is completed, so a completion that starts another query finds
    // queries_ consistent.
    Completion done = std::move(it->second);
    queries_.erase(it);
    Complete(std::move(done), m.error);
}

void ChannelSession::SetSpeech(const std::string& accountName, bool speaking, double energy) {
    const auto it = participants_.find(accountName);
    const std::shared_ptr<Connection> connection = connection_.lock();
    if (it == participants_.end() || !connection) return;
    Participant& participant = it->second;
    // Copies the participant at the moment of the call. When both values change, the
    // SpeechDetected notification therefore still carries the previous energy.
    const auto tell = [&](const char* property) {
        connection->Post([self = weak_from_this(), copy = participant, property] {
            if (const std::shared_ptr<ChannelSession> session = self.lock())
                session->participantUpdated.Raise(copy, std::string(property));
        });
    };
    if (participant.speechDetected != speaking) {
        participant.speechDetected = speaking;
        tell("SpeechDetected");
    }
    // Compared with the last level told, so slow drift adds up: from 0.50, a level of 0.505 is
    // held back and 0.52 is told. A fall to exactly zero is told however small it is, so no faint
    // level lingers after speech ends.
    if (std::abs(participant.audioEnergy - energy) >= kEnergyStep || (energy == 0 && participant.audioEnergy != 0)) {
        participant.audioEnergy = energy;
        tell("AudioEnergy");
    }
}

void ChannelSession::Lost(const std::string& reason) {
    // A token still under way for an earlier connect must not start a join after the login has
    // ended.
    ++attempt_;
    joined_ = false;
    leaving_ = false;
    transmitting_ = false;
    RemoveEveryone();
    SetStates(ConnectionState::Disconnected, ConnectionState::Disconnected);
    FinishRequest(connectDone_, reason);
    FinishRequest(audioDone_, reason);
    // The map is emptied before the first completion runs, so one that touches queries_ cannot
    // disturb the loop.
    for (auto& [id, done] : std::exchange(queries_, {})) Complete(std::move(done), reason);
}

void ChannelSession::Complete(Completion done, const std::string& error) {
    Connection::Complete(connection_, std::move(done), error);
}

void ChannelSession::FinishRequest(Completion& pending, const std::string& error) {
    // The slot is cleared before the completion is handed on, so a request made from within it is
    // not refused as already pending.
    Complete(std::exchange(pending, nullptr), error);
}

// Notify only posts, so by the time listeners run both states are set, even though AudioState is
// queued before TextState is changed.
void ChannelSession::SetStates(ConnectionState audio, ConnectionState text) {
    if (audioState_ != audio) {
        audioState_ = audio;
        Notify("AudioState");
    }
    if (textState_ != text) {
        textState_ = text;
        Notify("TextState");
    }
}

void ChannelSession::Notify(const char* property) {
    const std::shared_ptr<Connection> connection = connection_.lock();
    // One notification waits per property: when it runs, the state is the newest.
    if (!connection || !told_.insert(property).second) return;
    connection->Post([self = weak_from_this(), property] {
        const std::shared_ptr<ChannelSession> session = self.lock();
        if (!session) return;
        // Erased before raising, so a change made by a listener queues a notification of its own.
        session->told_.erase(property);
        session->propertyChanged.Raise(std::string(property));
    });
}

void ChannelSession::RemoveEveryone() {
    // The self participant goes last: a listener may drop the session when it hears of its own leave.
    std::vector<std::string> accounts;
    for (const auto& [account, participant] : participants_)
        if (!participant.isSelf) accounts.push_back(account);
    for (const auto& [account, participant] : participants_)
        if (participant.isSelf) accounts.push_back(account);
    // Takes the same path as a single removal, so the accounts stay in participants_ until the
    // posted closures run, and the map does not change during these loops.
    for (const std::string& account : accounts) On(msg::VoiceParticipantRemoved{channel_.name, account});
}

void ChannelSession::Transmit(const msg::VoiceClientMessage& message) {
    // Without a connection the message is dropped and the caller is not told.
    if (const std::shared_ptr<Connection> connection = connection_.lock()) connection->Link().Transmit(message);
}

}  // namespace net::voice
