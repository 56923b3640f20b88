#pragma once
// The text-chat service's server logic, free of any transport, beside a room core. A chat link opens with the
// function that carries messages to its client and starts with ChatConnect, which must present a chat token that
// this server issued to a room connection and that was never presented before, and as user id that connection's
// nick name in its room. A device may then subscribe only to its room's channel (the room name) and to its start
// channel (the room name without its "_N" number), and publish only where it is subscribed. Messages and status
// texts are stripped of control characters and bounded; each sender has a budget of publishes and status changes
// that refills over time. One chat session per user: a newer one ends the older. When the room connection leaves
// its room or goes, its chat session ends. When a session ends, for whatever reason, the other subscribers of its
// channels get its status 0 "Disconnected". Refused and malformed requests are logged and dropped; the service
// keeps serving.
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "platform/net/chat/ChatMessages.h"
#include "platform/net/chat/ChatTokens.h"
#include "platform/net/chat/OutgoingChatMessage.h"
#include "platform/net/room/RoomTypes.h"

namespace net {

class RoomCore;

class ChatCore {
public:
    using Deliver = std::function<void(const OutgoingChatMessage&)>;
    using Clock = ChatTokens::Clock;
    static constexpr int kOffline = 0;  // the online status of a session that ended

    struct Settings {
        std::string appId;                     // empty: any application id is accepted
        size_t maxMessageCodePoints = 500;     // longer messages are cut
        double burst = 8;                      // publishes and status changes a sender may make at once
        std::chrono::milliseconds refill{1000};  // after which it may make one more
    };

    explicit ChatCore(const RoomCore& rooms);

    void Configure(Settings settings) { settings_ = std::move(settings); }
    ChatTokens& Tokens() { return tokens_; }
    void UseClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }  // for tests
    std::string IssueToken(const std::string& roomUserId) { return tokens_.Issue(roomUserId, now_()); }

    ConnectionId Open(Deliver deliver);
    void Receive(ConnectionId link, const msg::ChatClientMessage& message);
    // The link went; unknown links are ignored.
    void Close(ConnectionId link);
    // The room connection of this user id left its room or went.
    void MembershipEnded(const std::string& roomUserId);

    size_t SessionCount() const;  // links that passed ChatConnect

private:
    struct Session {
        Deliver deliver;
        bool connected = false;
        std::string userId;      // the nick name
        std::string roomUserId;
        std::set<std::string> channels;
        double budget = 0;
        Clock::time_point refilledAt;
    };

    void On(ConnectionId link, Session& s, const msg::ChatConnect& m);
    void On(ConnectionId link, Session& s, const msg::ChatSubscribe& m);
    void On(ConnectionId link, Session& s, const msg::ChatUnsubscribe& m);
    void On(ConnectionId link, Session& s, const msg::ChatPublish& m);
    void On(ConnectionId link, Session& s, const msg::ChatSetStatus& m);

    // To every other subscriber of the session's channels, once each.
    void TellOthersOnItsChannels(const Session& s, msg::ChatStatusUpdate update);
    bool MayChannel(const Session& s, const std::string& channel) const;
    bool Spend(Session& s);
    void Refuse(Session& s, const char* request, const std::string& reason);
    void End(ConnectionId link, const std::string& reason);

    const RoomCore& rooms_;
    ChatTokens tokens_;
    Settings settings_;
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    std::map<ConnectionId, Session> sessions_;
    std::map<std::string, std::set<ConnectionId>> channels_;
    ConnectionId nextLink_ = 1;
};

}  // namespace net
