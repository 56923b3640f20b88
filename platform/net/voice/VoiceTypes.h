#pragma once
// The plain values of the voice client: states, account and channel ids, participants and text messages.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace net::voice {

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

// issuer, channel name, domain and type, written together as its key; the service itself knows a channel by
// its name (the room's channel, or a positional one).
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
    bool inAudio = false;  // its audio is connected in the channel
    bool speechDetected = false;
    double audioEnergy = 0;  // 0..1
};

enum class MatchNoticeStatus { Open = 0, Closed = 1 };
const char* ToString(MatchNoticeStatus status);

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

// Which archived texts of a channel to fetch: those sent within `window` (when given), containing `searchText`,
// after the text keyed `afterId` and before the one keyed `beforeId` (empty: no bound); of these, counted from the
// newest, `maxCount` (the service gives at most 50) from the `firstMessageIndex`th on, delivered oldest first.
struct ArchiveQuery {
    std::optional<std::pair<std::chrono::system_clock::time_point, std::chrono::system_clock::time_point>> window;
    std::string searchText;
    int maxCount = 10;
    std::string afterId;
    std::string beforeId;
    int firstMessageIndex = 0;
};

// A completion: empty on success, else the error text.
using Completion = std::function<void(const std::string& error)>;

}  // namespace net::voice
