#pragma once
// What the sessions of one voice client share: its link to the service, the device's room connection that hands
// out voice tokens, and the queue of notifications and completions that Service() runs.
// Sessions hold it weakly: once the client is uninitialised, what they are asked fails at once.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/RoomTokenWait.h"
#include "platform/net/voice/VoiceLink.h"
#include "platform/net/voice/VoiceTypes.h"

namespace net {

class RoomClient;

namespace voice {

class LoginSession;

class Connection {
public:
    // The token, or an empty token and the reason there is none.
    using TokenResult = std::function<void(const std::string& token, const std::string& error)>;

    Connection(RoomClient& room, std::unique_ptr<VoiceLink> link);

    VoiceLink& Link() { return *link_; }

    // Runs `fn` from Service(), after what was posted before it.
    void Post(std::function<void()> fn) { posted_.push_back(std::move(fn)); }
    // Runs everything posted, also what is posted meanwhile.
    void RunPosted();
    // Runs a completion from Service(), or at once when the client is gone (no Service() will come).
    static void Complete(const std::weak_ptr<Connection>& connection, Completion done, const std::string& error);

    // Asks the room connection for a voice token; requests go one at a time, in order. `got` runs from Service().
    void RequestToken(msg::RequestVoiceToken request, TokenResult got);
    void CheckTokens();

    // The login that holds the link: a newer login takes it over.
    std::shared_ptr<LoginSession> ActiveLogin() const { return active_.lock(); }
    void SetActiveLogin(std::weak_ptr<LoginSession> login) { active_ = std::move(login); }

private:
    struct TokenRequest {
        msg::RequestVoiceToken request;
        TokenResult got;
    };
    void AskNextToken();
    void Answer(const std::string& token, const std::string& error);

    RoomClient& room_;
    std::unique_ptr<VoiceLink> link_;
    std::deque<std::function<void()>> posted_;
    std::deque<TokenRequest> tokens_;
    RoomTokenWait tokenWait_;  // on the wall clock, as the network answers: a raised time scale does not shorten it
    std::weak_ptr<LoginSession> active_;
};

}  // namespace voice
}  // namespace net
