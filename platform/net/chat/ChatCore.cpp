/*
 * Serves the chat sessions of devices that are in a room. A link is opened, must first present a
 * valid token with ChatConnect, and may then subscribe, publish and set a status, each handled by
 * an On overload that Receive picks. Subscriptions are kept twice, as channels in each session and
 * as links in channels_, and the two must change together, because lookups in one rely on the
 * other. Whatever ends a session passes through Close, which removes it from both; End adds the
 * notice to the client.
 */
#include "platform/net/chat/ChatCore.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomCore.h"
#include "platform/text/PlainText.h"

namespace net {
namespace {

// The start channel of a room: its name without the trailing "_N" (game name + "_" + campaign).
std::string StartChannelOf(const std::string& roomName) {
    // "Quest_North_2" gives "Quest_North". "Quest_North", "Quest_" and "_2" give an empty string,
    // which means there is no start channel.
    const size_t underscore = roomName.rfind('_');
    if (underscore == std::string::npos || underscore == 0 || underscore + 1 == roomName.size()) return "";
    const bool numbered = std::all_of(roomName.begin() + static_cast<std::ptrdiff_t>(underscore) + 1, roomName.end(),
                                      [](unsigned char c) { return std::isdigit(c); });
    return numbered ? roomName.substr(0, underscore) : "";
}

}  // namespace

ChatCore::ChatCore(const RoomCore& rooms) : rooms_(rooms) {}

ConnectionId ChatCore::Open(Deliver deliver) {
    const ConnectionId link = nextLink_++;
    // The session exists from here on but is not connected until its ChatConnect is accepted.
    sessions_[link].deliver = std::move(deliver);
    return link;
}

void ChatCore::Receive(ConnectionId link, const msg::ChatClientMessage& message) {
    const auto it = sessions_.find(link);
    if (it == sessions_.end()) {
        engine::Log::Warning("Chat service: a message on closed link ", link, " was dropped");
        return;
    }
    Session& s = it->second;
    // Thanks to this check the other handlers can rely on userId, roomUserId and the budget being
    // set.
    if (!s.connected && !std::holds_alternative<msg::ChatConnect>(message)) {
        ClientLog::CurrentWarning("chat message before the connect",
                                  "Chat service: a message before the connect on link ", link, " was dropped");
        return;
    }
    // A refused connect ends the session and erases it, so s must not be used after this call.
    std::visit([&](const auto& m) { On(link, s, m); }, message);
}

void ChatCore::Close(ConnectionId link) {
    const auto it = sessions_.find(link);
    if (it == sessions_.end()) return;
    for (const std::string& channel : it->second.channels) {
        auto subscribers = channels_.find(channel);
        // No check for a missing entry is needed: each channel of a session has one in channels_.
        // The entry goes with its last subscriber, so no empty set is left behind.
        subscribers->second.erase(link);
        if (subscribers->second.empty()) channels_.erase(subscribers);
    }
    if (it->second.connected) {
        engine::Log::Info("Chat service: ", LogText(it->second.userId), " disconnected");
        // The gone client cannot say so itself: its channels' other subscribers learn it went offline.
        TellOthersOnItsChannels(it->second, msg::ChatStatusUpdate{it->second.userId, kOffline, true, "Disconnected"});
    }
    sessions_.erase(it);
}

void ChatCore::MembershipEnded(const std::string& roomUserId) {
    // Collected first, because End erases from sessions_ and would disturb the loop over it.
    std::vector<ConnectionId> ended;
    for (const auto& [link, s] : sessions_)
        if (s.connected && s.roomUserId == roomUserId) ended.push_back(link);
    for (ConnectionId link : ended) End(link, "the room was left");
}

size_t ChatCore::SessionCount() const {
    return static_cast<size_t>(std::count_if(sessions_.begin(), sessions_.end(),
                                             [](const auto& entry) { return entry.second.connected; }));
}

void ChatCore::On(ConnectionId link, Session& s, const msg::ChatConnect& m) {
    if (s.connected) {
        ClientLog::CurrentWarning("second chat connect", "Chat service: a second connect from ", LogText(s.userId),
                                  " was ignored");
        return;
    }
    if (!settings_.appId.empty() && m.appId != settings_.appId) return End(link, "unknown application id");
    // The token, not the client, says which room user this is; the claimed user id must then match
    // the nick name in that user's membership.
    const std::optional<std::string> roomUserId = tokens_.Redeem(m.token, now_());
    if (!roomUserId) return End(link, "the chat token is not valid");
    const std::optional<RoomCore::Membership> membership = rooms_.MembershipOf(*roomUserId);
    if (!membership) return End(link, "the device is in no room");
    const std::string userId = text::PlainText(m.userId, RoomCore::kMaxNickNameLength);
    if (userId != membership->nickName) return End(link, "the user id is not the device's nick name");
    // One user id has one connected session, and the newest wins. The older ones end before this
    // one is marked connected, so their offline notices cannot reach it: it has no channels yet.
    std::vector<ConnectionId> older;
    for (const auto& [other, session] : sessions_)
        if (other != link && session.connected && session.userId == userId) older.push_back(other);
    for (ConnectionId other : older) End(other, "replaced by a newer chat session");
    s.connected = true;
    s.userId = userId;
    s.roomUserId = *roomUserId;
    // A new session starts with the full burst.
    s.budget = settings_.burst;
    s.refilledAt = now_();
    engine::Log::Info("Chat service: ", LogText(userId), " connected, ", SessionCount(), " sessions");
    s.deliver(OutgoingChatMessage(msg::ChatConnected{}));
}

void ChatCore::On(ConnectionId link, Session& s, const msg::ChatSubscribe& m) {
    msg::ChatSubscribed accepted;
    for (const std::string& channel : m.channels) {
        if (!MayChannel(s, channel)) {
            Refuse(s, "subscribe", "'" + channel + "' is not a channel of the device's room");
            continue;
        }
        accepted.channels.push_back(channel);
        // Subscribing again is confirmed to the client but not announced to the others a second
        // time.
        if (!s.channels.insert(channel).second) continue;
        std::set<ConnectionId>& subscribers = channels_[channel];
        const OutgoingChatMessage joined(msg::ChatUserSubscribed{channel, s.userId});
        // Told before the newcomer is inserted, so it does not hear of its own arrival. It is not
        // told who was there already either.
        for (ConnectionId other : subscribers) sessions_.at(other).deliver(joined);
        subscribers.insert(link);
    }
    if (!accepted.channels.empty()) s.deliver(OutgoingChatMessage(std::move(accepted)));
}

void ChatCore::On(ConnectionId link, Session& s, const msg::ChatUnsubscribe& m) {
    for (const std::string& channel : m.channels) {
        // A channel the session does not hold is skipped, and no answer is sent in either case.
        if (!s.channels.erase(channel)) continue;
        auto subscribers = channels_.find(channel);
        subscribers->second.erase(link);
        if (subscribers->second.empty()) channels_.erase(subscribers);
    }
}

void ChatCore::On(ConnectionId, Session& s, const msg::ChatPublish& m) {
    // Checked before Spend, so a message to a wrong channel costs no budget. It also guarantees
    // that channels_ has the entry looked up below.
    if (!s.channels.contains(m.channel)) return Refuse(s, "publish", "not subscribed to '" + m.channel + "'");
    if (!Spend(s)) return Refuse(s, "publish", "too many messages");
    const std::string line = text::PlainText(m.message, settings_.maxMessageCodePoints);
    // Encoded once for all the channel's subscribers.
    const OutgoingChatMessage relayed(msg::ChatMessages{m.channel, {s.userId}, {line}});
    // The sender is among the subscribers and gets its own line back.
    for (ConnectionId subscriber : channels_.at(m.channel)) sessions_.at(subscriber).deliver(relayed);
}

void ChatCore::On(ConnectionId, Session& s, const msg::ChatSetStatus& m) {
    if (!Spend(s)) return Refuse(s, "status", "too many status changes");
    TellOthersOnItsChannels(
        s, msg::ChatStatusUpdate{s.userId, m.status, true, text::PlainText(m.message, settings_.maxMessageCodePoints)});
}

void ChatCore::TellOthersOnItsChannels(const Session& s, msg::ChatStatusUpdate update) {
    // A set, so someone who shares two channels with the sender gets the update once.
    std::set<ConnectionId> others;
    for (const std::string& channel : s.channels)
        if (const auto subscribers = channels_.find(channel); subscribers != channels_.end())
            others.insert(subscribers->second.begin(), subscribers->second.end());
    const OutgoingChatMessage message(std::move(update));  // encoded once for all of them
    // The sender is recognised by its address, so s must be the element in sessions_ and not a
    // copy.
    for (ConnectionId other : others)
        if (Session& session = sessions_.at(other); &session != &s) session.deliver(message);
}

bool ChatCore::MayChannel(const Session& s, const std::string& channel) const {
    // Asked anew each time, so the device's present room counts. In room "Quest_North_2" it may
    // use that name and "Quest_North". The test for an empty channel matters because a room
    // without a start channel yields an empty name, which would otherwise match.
    const std::optional<RoomCore::Membership> membership = rooms_.MembershipOf(s.roomUserId);
    return membership && !channel.empty() &&
           (channel == membership->roomName || channel == StartChannelOf(membership->roomName));
}

// A budget that refills with time: refill is the time one message takes to come back. With a burst
// of 5 and a refill of 2 s, a budget of 0.5 grows to 2 after 3 s, and this message leaves 1.
// Unused time never lifts it above the burst. Fractions stay in the budget, so moving refilledAt
// on a refusal loses nothing.
bool ChatCore::Spend(Session& s) {
    const Clock::time_point now = now_();
    const double refills = std::chrono::duration<double>(now - s.refilledAt) / settings_.refill;
    s.budget = std::min(settings_.burst, s.budget + refills);
    s.refilledAt = now;
    if (s.budget < 1) return false;
    s.budget -= 1;
    return true;
}

// The session goes on after a refusal. LogText is applied for the log only; the client gets the
// reason as it is.
void ChatCore::Refuse(Session& s, const char* request, const std::string& reason) {
    ClientLog::CurrentWarning("chat refusal", "Chat service: ", request, " from ", LogText(s.userId),
                              " refused: ", LogText(reason));
    s.deliver(OutgoingChatMessage(msg::ChatRefused{request, reason}));
}

void ChatCore::End(ConnectionId link, const std::string& reason) {
    Session& s = sessions_.at(link);
    ClientLog::CurrentWarning("chat ended", "Chat service: ",
                              s.connected ? LogText(s.userId) : "link " + std::to_string(link), " ended: ",
                              LogText(reason));
    // Copied because Close erases the session that holds it. The notice goes out last, when the
    // link is already unknown here, and the caller's reference to the session is no longer valid.
    const Deliver deliver = s.deliver;
    Close(link);
    deliver(OutgoingChatMessage(msg::ChatDisconnected{reason}));
}

}  // namespace net
