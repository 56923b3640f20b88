#pragma once
// The voice service's server logic, free of any transport, beside a room core (as ChatCore is). A voice link
// opens with the function that carries messages to its client and starts with VoiceLogin, which must present a
// login token that this server issued to a room connection in a room, with that connection's player name (its
// nick name up to the first '_') as display name. One login per room connection: a newer ends the older.
// A logged-in device joins channels with text, audio or both, presenting a connect token for each: the channel
// must be its room's channel (the room name reduced to letters, digits, '_' and '.') or a positional channel
// ("Positional" + an IPv4 address); channels belong to their room, so two rooms never share one. Texts are
// stripped of control characters, bounded and budgeted per sender; a match notice is made by the core from its
// status and checked address. An audio frame is relayed, encoded once, to the channel's members whose audio is
// connected, never back to its sender, and only from a member whose audio is connected and who transmits into
// that channel; frames are bounded in size and rate. When the room connection leaves its room or goes, its voice
// session ends. Each channel keeps its newest texts (VoiceArchive) while it has members, and answers an archive
// query of a member whose text is connected from them (queries spend the texts' budget). Ending a session (logout, refusal, replacement, the room left) sends VoiceLoggedOut and forgets
// the link: a new login takes a new link. Refused and malformed requests are logged; the service keeps serving.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/net/voice/OutgoingVoiceMessage.h"
#include "platform/net/room/RoomTypes.h"
#include "platform/net/voice/VoiceArchive.h"
#include "platform/net/voice/VoiceMessages.h"
#include "platform/net/voice/VoiceTokens.h"

namespace net {

class RoomCore;
class ServerRoom;

class VoiceCore {
public:
    using Deliver = std::function<void(const OutgoingVoiceMessage&)>;
    using Clock = VoiceTokens::Clock;

    struct Settings {
        size_t maxTextCodePoints = 500;             // longer texts are cut
        double textBurst = 8;                       // texts a sender may send at once
        std::chrono::milliseconds textRefill{1000};  // after which it may send one more
        size_t maxFrameBytes = 2000;                // an audio frame's base64 text (an Opus frame is at most 1275 bytes)
        double frameBurst = 25;                     // frames a sender may send at once
        std::chrono::milliseconds frameRefill{18};  // one more frame; a little above the 50 a second it sends
    };

    explicit VoiceCore(const RoomCore& rooms);

    void Configure(Settings settings) { settings_ = std::move(settings); }
    VoiceTokens& Tokens() { return tokens_; }
    void UseClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }  // for tests
    // The time archived texts are stamped with (tests set their own).
    void UseWallClock(std::function<std::chrono::system_clock::time_point()> now) { wallNow_ = std::move(now); }

    // The room connection `roomUserId` asks for a token: the token, or the refusal with its reason.
    msg::VoiceToken IssueToken(const std::string& roomUserId, const msg::RequestVoiceToken& request);

    ConnectionId Open(Deliver deliver);
    void Receive(ConnectionId link, const msg::VoiceClientMessage& message);
    // The link went; unknown links are ignored.
    void Close(ConnectionId link);
    // The room connection of this user id left its room or went.
    void MembershipEnded(const std::string& roomUserId);

    size_t SessionCount() const;  // links that are logged in

private:
    struct Member {
        bool audio = false;
        bool text = false;
    };
    // A sender's allowance that refills with time.
    struct Budget {
        double left = 0;
        Clock::time_point refilledAt;
    };
    struct Session {
        Deliver deliver;
        bool loggedIn = false;
        std::string accountName;
        std::string displayName;
        std::string roomUserId;
        const ServerRoom* room = nullptr;
        std::map<std::string, Member> channels;
        std::string transmitsInto;  // the channel its audio goes to, if any
        Budget texts;
        Budget frames;
        bool droppingFrames = false;  // frames are being dropped: logged once per run
        uint64_t framesReceived = 0;  // every audio frame that reached the service, relayed or not
    };
    using ChannelKey = std::pair<const ServerRoom*, std::string>;

    void On(ConnectionId link, Session& s, const msg::VoiceLogin& m);
    void On(ConnectionId link, Session& s, const msg::VoiceLogout& m);
    void On(ConnectionId link, Session& s, const msg::VoiceJoin& m);
    void On(ConnectionId link, Session& s, const msg::VoiceSetAudio& m);
    void On(ConnectionId link, Session& s, const msg::VoiceLeave& m);
    void On(ConnectionId link, Session& s, const msg::VoiceSendText& m);
    void On(ConnectionId link, Session& s, const msg::VoiceAudioFrame& m);
    void On(ConnectionId link, Session& s, const msg::VoiceArchiveQuery& m);

    void SetMembership(ConnectionId link, Session& s, const std::string& channel, Member member, bool transmit);
    // Takes `channel` from the session and tells its other members; the leaver too when `tellLeaver`.
    void Leave(ConnectionId link, Session& s, std::string channel, bool tellLeaver);  // a copy: it may be a key erased here
    void TellState(Session& s, const std::string& channel, std::string error = {});
    // To the members of the session's `channel` whose `connected` is set (all when null), but `except`.
    void ToMembers(const Session& s, const std::string& channel, bool Member::*connected,
                   const OutgoingVoiceMessage& message, ConnectionId except = 0);
    bool Spend(Budget& budget, double burst, std::chrono::milliseconds refill);
    void DropFrame(Session& s, const std::string& why);
    void Refuse(Session& s, const char* request, const std::string& reason);
    // Ends the session with VoiceLoggedOut; `refused` logs it as a warning.
    void End(ConnectionId link, const std::string& reason, bool refused = true);

    const RoomCore& rooms_;
    VoiceTokens tokens_;
    Settings settings_;
    std::function<Clock::time_point()> now_ = [] { return Clock::now(); };
    std::map<ConnectionId, Session> sessions_;
    std::map<ChannelKey, std::set<ConnectionId>> channels_;
    std::map<ChannelKey, VoiceArchive> archives_;  // forgotten with their channel's last member
    std::function<std::chrono::system_clock::time_point()> wallNow_ = [] { return std::chrono::system_clock::now(); };
    ConnectionId nextLink_ = 1;
    uint64_t textsSent_ = 0;  // gives every text its key
};

}  // namespace net
