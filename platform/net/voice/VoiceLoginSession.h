#pragma once
// One account's login to the voice service and its channel sessions. A login asks the room connection for a
// login token, then opens the client's link and presents it; a newer login on the device ends the older one.
// Requests go out at once; completions and notifications run from the client's Service().
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/engine/ListenerList.h"
#include "platform/net/voice/VoiceMessages.h"
#include "platform/net/voice/VoiceTypes.h"

namespace net {
class VoiceClient;
}

namespace net::voice {

class AudioRoute;
class ChannelSession;
class Connection;

class LoginSession : public std::enable_shared_from_this<LoginSession> {
public:
    // Made by VoiceClient::GetLoginSession.
    LoginSession(AccountId account, std::weak_ptr<Connection> connection);

    const AccountId& Account() const { return account_; }
    LoginState State() const { return state_; }
    // `done` runs from Service(): empty once logged in, else why the login failed.
    void BeginLogin(Completion done);
    void Logout();
    // The channel sessions of this login, by channel id; GetChannelSession creates one when there is none.
    const std::map<ChannelId, std::shared_ptr<ChannelSession>>& ChannelSessions() const { return channels_; }
    std::shared_ptr<ChannelSession> GetChannelSession(const ChannelId& channel);
    // A session still connected is disconnected first.
    void DeleteChannelSession(const ChannelId& channel);

    // Property name: "State".
    engine::ListenerList<void(const std::string& property)> propertyChanged;

private:
    friend class AudioRoute;
    friend class ChannelSession;
    friend class net::VoiceClient;

    // The client's side: what came from the service for this login, and what its channels share.
    void Handle(const msg::VoiceServerMessage& message);
    ChannelSession* FindChannel(const std::string& name) const;
    const ChannelId& TransmitChannel() const { return transmitChannel_; }
    void TransmitInto(const ChannelId& channel);
    void SendText(const msg::VoiceSendText& line, Completion done);
    // The login is over (logged out, refused, lost, or the client went): every channel is disconnected.
    void End(const std::string& reason);

    void TokenCame(const std::string& token, const std::string& error);
    void SetState(LoginState state);
    void Transmit(const msg::VoiceClientMessage& message);
    void On(const msg::VoiceLoggedIn& m);
    void On(const msg::VoiceLoggedOut& m);
    void On(const msg::VoiceText& m);
    void On(const msg::VoiceRefused& m);
    template <class M> void On(const M& m);  // the messages of one channel

    AccountId account_;
    std::weak_ptr<Connection> connection_;
    LoginState state_ = LoginState::LoggedOut;
    std::map<ChannelId, std::shared_ptr<ChannelSession>> channels_;
    Completion loginDone_;
    uint64_t attempt_ = 0;  // a token answering an older login is not used
    bool linked_ = false;   // the login went out on the link
    bool stateToldPending_ = false;  // a "State" notification waits for Service()
    ChannelId transmitChannel_;
    std::deque<std::pair<std::string, Completion>> sends_;  // text lines not yet echoed, with their channel
};

}  // namespace net::voice
