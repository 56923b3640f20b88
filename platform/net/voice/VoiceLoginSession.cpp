/*
 * Carries one account from login to logout. BeginLogin asks for a token, TokenCame opens the link
 * and presents it, and the service's answer completes the login; a failure or a logout finishes in
 * End. Messages from the service enter through Handle, which serves the login's own kinds here and
 * passes the rest to the channel session they name. Posted work and the token callback hold the
 * session weakly, so a session destroyed meanwhile is skipped.
 */
#include "platform/net/voice/VoiceLoginSession.h"

#include <algorithm>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/net/voice/VoiceChannelSession.h"
#include "platform/net/voice/VoiceConnection.h"

namespace net::voice {

LoginSession::LoginSession(AccountId account, std::weak_ptr<Connection> connection)
    : account_(std::move(account)), connection_(std::move(connection)) {}

void LoginSession::BeginLogin(Completion done) {
    const std::shared_ptr<Connection> connection = connection_.lock();
    if (!connection) return Connection::Complete(connection_, std::move(done), "the voice client is not initialised");
    if (state_ != LoginState::LoggedOut)
        return Connection::Complete(connection_, std::move(done), "already logged in or logging in");
    // The older login must end while it is still the registered one: End closes the link and
    // clears the registration only for the active login.
    if (const std::shared_ptr<LoginSession> older = connection->ActiveLogin(); older && older.get() != this)
        older->End("a newer login on this device");
    connection->SetActiveLogin(weak_from_this());
    loginDone_ = std::move(done);
    SetState(LoginState::LoggingIn);
    // The number ties the token to this attempt. A first login takes 1; a logout before the token
    // comes raises it to 2, so the callback holding 1 is ignored.
    const uint64_t attempt = ++attempt_;
    connection->RequestToken({"login", account_.displayName, ""},
                             [self = weak_from_this(), attempt](const std::string& token, const std::string& error) {
                                 const std::shared_ptr<LoginSession> session = self.lock();
                                 if (session && session->attempt_ == attempt) session->TokenCame(token, error);
                             });
}

void LoginSession::TokenCame(const std::string& token, const std::string& error) {
    const std::shared_ptr<Connection> connection = connection_.lock();
    if (!error.empty() || !connection) return End(error.empty() ? "the voice client is not initialised" : error);
    connection->Link().Open();
    // From here on Logout sends a message and waits for the answer, and End closes the link.
    linked_ = true;
    Transmit(msg::VoiceLogin{account_.AccountName(), account_.displayName, token});
}

void LoginSession::Logout() {
    if (state_ == LoginState::LoggedOut || state_ == LoginState::LoggingOut) return;
    SetState(LoginState::LoggingOut);
    Connection::Complete(connection_, std::exchange(loginDone_, nullptr), "logged out before the login ended");
    // The service answers a logout with its end of the session.
    if (linked_) return Transmit(msg::VoiceLogout{});
    // Nothing was sent to the service, so no answer will come to end the session. The pending
    // token is made stale, and End is posted so that the logout still finishes later, from
    // Service().
    ++attempt_;
    const std::shared_ptr<Connection> connection = connection_.lock();
    if (!connection) return End("logged out");
    connection->Post([self = weak_from_this()] {
        if (const std::shared_ptr<LoginSession> session = self.lock()) session->End("logged out");
    });
}

std::shared_ptr<ChannelSession> LoginSession::GetChannelSession(const ChannelId& channel) {
    // A new entry starts as a null pointer and is filled at once; asking again for the same id
    // returns the same session.
    auto [it, added] = channels_.try_emplace(channel);
    if (added) it->second = std::make_shared<ChannelSession>(channel, connection_, weak_from_this());
    return it->second;
}

void LoginSession::DeleteChannelSession(const ChannelId& channel) {
    const auto it = channels_.find(channel);
    if (it == channels_.end()) return;
    // This copy keeps the session alive after the erase. Once out of the map it gets no more
    // messages, and End no longer reaches it.
    const std::shared_ptr<ChannelSession> session = it->second;
    channels_.erase(it);
    session->Disconnect();
}

void LoginSession::Handle(const msg::VoiceServerMessage& message) {
    std::visit(
        [this]<class M>(const M& m) {
            // Overload resolution does the routing: the plain On overloads win for login, logout,
            // text and refusal messages, and the template takes the others, which all have a
            // `channel`.
            if constexpr (!std::is_same_v<M, msg::VoiceAudioRelayed>) On(m);
        },
        message);
}

ChannelSession* LoginSession::FindChannel(const std::string& name) const {
    // Messages carry only the channel's name while the map is keyed by the whole id, hence the
    // search.
    for (const auto& [id, session] : channels_)
        if (id.name == name) return session.get();
    return nullptr;
}

void LoginSession::TransmitInto(const ChannelId& channel) {
    if (transmitChannel_ == channel) return;
    transmitChannel_ = channel;
    // The service moves the transmission away from the channel before; a join to come carries the choice.
    const auto it = channels_.find(channel);
    // The message sets audio and transmission together, so the wanted audio is repeated to leave
    // it as it is.
    if (it != channels_.end() && it->second->IsJoined())
        Transmit(msg::VoiceSetAudio{channel.name, it->second->WantsAudio(), true});
}

void LoginSession::SendText(const msg::VoiceSendText& line, Completion done) {
    // Queued in sending order, because echoes and refusals are matched to the oldest fitting
    // entry.
    sends_.emplace_back(line.channel, std::move(done));
    Transmit(line);
}

void LoginSession::End(const std::string& reason) {
    // Makes a second End harmless, such as when the service's own end of the session arrives after
    // a local one.
    if (state_ == LoginState::LoggedOut) return;
    engine::Log::Info("Voice client: ", account_.displayName, " logged out (", reason, ")");
    ++attempt_;
    const std::shared_ptr<Connection> connection = connection_.lock();
    // A login that is no longer the active one must leave the link alone, since it serves its
    // successor.
    if (connection && connection->ActiveLogin().get() == this) {
        if (linked_) connection->Link().Close();
        connection->SetActiveLogin({});
    }
    linked_ = false;
    transmitChannel_ = {};
    Connection::Complete(connection_, std::exchange(loginDone_, nullptr), reason);
    // Taking the queue out first leaves `sends_` empty, so a waiting line is completed once.
    for (auto& [channel, done] : std::exchange(sends_, {})) Connection::Complete(connection_, std::move(done), reason);
    for (const auto& [id, session] : channels_) session->Lost(reason);
    SetState(LoginState::LoggedOut);
}

void LoginSession::SetState(LoginState state) {
    state_ = state;
    const std::shared_ptr<Connection> connection = connection_.lock();
    // One notification waits at a time: when it runs, the state is the newest.
    if (!connection || std::exchange(stateToldPending_, true)) return;
    // Going to LoggingIn and then LoggedIn before Service() runs raises "State" once, and
    // listeners read LoggedIn.
    connection->Post([self = weak_from_this()] {
        const std::shared_ptr<LoginSession> session = self.lock();
        if (!session) return;
        // Cleared before raising, so a state change made by a listener posts a notification of its
        // own.
        session->stateToldPending_ = false;
        session->propertyChanged.Raise("State");
    });
}

void LoginSession::Transmit(const msg::VoiceClientMessage& message) {
    if (const std::shared_ptr<Connection> connection = connection_.lock()) connection->Link().Transmit(message);
}

void LoginSession::On(const msg::VoiceLoggedIn&) {
    // An answer that crosses a logout must not turn LoggingOut back into LoggedIn.
    if (state_ != LoginState::LoggingIn) return;
    SetState(LoginState::LoggedIn);
    Connection::Complete(connection_, std::exchange(loginDone_, nullptr), "");
}

void LoginSession::On(const msg::VoiceLoggedOut& m) { End(m.reason.empty() ? "logged out" : m.reason); }

void LoginSession::On(const msg::VoiceText& m) {
    const bool fromSelf = m.senderAccount == account_.AccountName();
    if (fromSelf) {
        // With lines waiting for channels A, B and B, an echo from B completes the second entry
        // and leaves the other two.
        const auto sent = std::ranges::find(sends_, m.channel, &std::pair<std::string, Completion>::first);
        if (sent != sends_.end()) {
            Connection::Complete(connection_, std::move(sent->second), "");
            sends_.erase(sent);
        }
    }
    if (ChannelSession* channel = FindChannel(m.channel)) channel->On(m, fromSelf);
}

void LoginSession::On(const msg::VoiceRefused& m) {
    engine::Log::Warning("Voice client: ", m.request, " refused: ", m.reason);
    // A refusal names no channel, so one for "text" is taken to answer the oldest waiting line;
    // other refusals are only logged.
    if (m.request != "text" || sends_.empty()) return;
    Connection::Complete(connection_, std::move(sends_.front().second), m.reason);
    sends_.pop_front();
}

template <class M>
void LoginSession::On(const M& m) {
    // A message for a channel without a session, such as one just deleted, is dropped.
    if (ChannelSession* channel = FindChannel(m.channel)) channel->On(m);
}

}  // namespace net::voice
