/*
 * Admits voice links, tracks which channels each has joined, and passes text, audio and
 * participant news between the members. Receive lets nothing but a login through until the link is
 * logged in, then dispatches to the On overload of the message. Membership is stored twice, in
 * Session::channels and in channels_, and SetMembership and Leave change both together; the
 * unchecked at() lookups elsewhere depend on that. Links are ended through End, which closes the
 * session before it tells the client why.
 */
#include "platform/net/voice/VoiceCore.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomCore.h"
#include "platform/net/voice/VoiceNames.h"
#include "platform/text/PlainText.h"

namespace net {
namespace {

constexpr size_t kMaxAccountNameLength = 64;  // code points

// Why a device of `roomName` may not use `channel`; empty when it may.
std::string ChannelRefusal(const std::string& roomName, const std::string& channel) {
    // The empty name is ruled out first, because a room name without a permitted character reduces
    // to an empty channel name and would match it.
    if (!channel.empty() && (channel == RoomChannelOf(roomName) || IsPositionalChannel(channel))) return "";
    return "'" + channel + "' is not a voice channel of the device's room";
}

}  // namespace

VoiceCore::VoiceCore(const RoomCore& rooms) : rooms_(rooms) {}

// An empty refusal means the request is granted, so each branch either fills in the claims or
// states a reason. For the nick name "Ann_12" a login token is given for the display name "Ann"
// and for no other.
msg::VoiceToken VoiceCore::IssueToken(const std::string& roomUserId, const msg::RequestVoiceToken& request) {
    msg::VoiceToken reply{request.purpose, request.channel, "", ""};
    const std::optional<RoomCore::Membership> membership = rooms_.MembershipOf(roomUserId);
    // The room's name goes into the claims, so that a token can be turned down once the device has
    // moved to another room.
    VoiceTokens::Claims claims{VoiceTokens::Purpose::Login, roomUserId, membership ? membership->roomName : "", ""};
    if (!membership) {
        reply.refusal = "the device is in no room";
    } else if (request.purpose == "login") {
        claims.subject = request.displayName;
        if (request.displayName.empty() || request.displayName != PlayerNameOf(membership->nickName))
            reply.refusal = "the display name is not the device's player name";
    } else if (request.purpose == "connect") {
        claims.purpose = VoiceTokens::Purpose::Connect;
        claims.subject = request.channel;
        reply.refusal = ChannelRefusal(membership->roomName, request.channel);
    } else {
        reply.refusal = "no token is given for '" + request.purpose + "'";
    }
    if (reply.refusal.empty())
        reply.token = tokens_.Issue(claims, now_());
    else
        ClientLog::CurrentWarning("voice token refused", "Voice service: a token for ", roomUserId, " refused: ",
                                  LogText(reply.refusal));
    return reply;
}

ConnectionId VoiceCore::Open(Deliver deliver) {
    // Link numbers start at 1, which leaves 0 free to mean "no exception" in ToMembers.
    const ConnectionId link = nextLink_++;
    sessions_[link].deliver = std::move(deliver);
    return link;
}

void VoiceCore::Receive(ConnectionId link, const msg::VoiceClientMessage& message) {
    const auto it = sessions_.find(link);
    if (it == sessions_.end()) {
        engine::Log::Warning("Voice service: a message on closed link ", link, " was dropped");
        return;
    }
    Session& s = it->second;
    if (!s.loggedIn && !std::holds_alternative<msg::VoiceLogin>(message)) {
        ClientLog::CurrentWarning("voice message before the login",
                                  "Voice service: a message before the login on link ", link, " was dropped");
        return;
    }
    // The handler may end the session and erase it from sessions_, so `s` must not be used after
    // this call.
    std::visit([&](const auto& m) { On(link, s, m); }, message);
}

// The channels are left while the session is still in sessions_, so the other members hear of it
// and no channel set keeps a link that no longer exists. The closing link itself is told nothing
// here.
void VoiceCore::Close(ConnectionId link) {
    const auto it = sessions_.find(link);
    if (it == sessions_.end()) return;
    Session& s = it->second;
    while (!s.channels.empty()) Leave(link, s, s.channels.begin()->first, false);
    if (s.loggedIn)
        engine::Log::Info("Voice service: ", LogText(s.displayName), " (", LogText(s.accountName),
                          ") logged out after ", s.framesReceived, " audio frames");
    sessions_.erase(it);
}

void VoiceCore::MembershipEnded(const std::string& roomUserId) {
    // Collected first, because End erases from sessions_ and would invalidate the iterator of a
    // loop over it.
    std::vector<ConnectionId> ended;
    for (const auto& [link, s] : sessions_)
        if (s.loggedIn && s.roomUserId == roomUserId) ended.push_back(link);
    for (ConnectionId link : ended) End(link, "the room was left");
}

size_t VoiceCore::SessionCount() const {
    return static_cast<size_t>(
        std::count_if(sessions_.begin(), sessions_.end(), [](const auto& entry) { return entry.second.loggedIn; }));
}

// Runs every check before it changes anything: a login that fails ends its own link and leaves the
// device's older session as it was.
void VoiceCore::On(ConnectionId link, Session& s, const msg::VoiceLogin& m) {
    if (s.loggedIn) {
        ClientLog::CurrentWarning("second voice login", "Voice service: a second login from ",
                                  LogText(s.displayName), " was ignored");
        return;
    }
    const std::optional<VoiceTokens::Claims> claims = tokens_.Redeem(m.token, now_());
    if (!claims || claims->purpose != VoiceTokens::Purpose::Login) return End(link, "the login token is not valid");
    // Room and nick name are looked up again, since either may have changed after the token was
    // issued.
    const std::optional<RoomCore::Membership> membership = rooms_.MembershipOf(claims->roomUserId);
    if (!membership) return End(link, "the device is in no room");
    if (membership->roomName != claims->roomName) return End(link, "the login token is of another room");
    if (m.displayName != claims->subject || m.displayName != PlayerNameOf(membership->nickName))
        return End(link, "the display name is not the device's player name");
    // A name that PlainText would alter is refused, not repaired, so the client never runs under a
    // name other than the one it sent.
    if (m.accountName.empty() || m.accountName != text::PlainText(m.accountName, kMaxAccountNameLength))
        return End(link, "the account name is not valid");
    // The scan only collects, because a later entry may still refuse this login. An account name
    // held by another room connection refuses it; the same name held by the device's own older
    // session does not.
    std::vector<ConnectionId> older;
    for (const auto& [other, session] : sessions_) {
        if (other == link || !session.loggedIn) continue;
        if (session.roomUserId == claims->roomUserId)
            older.push_back(other);  // replaced below, whatever its account
        else if (session.accountName == m.accountName)
            return End(link, "the account name is in use");
    }
    // Erasing other entries of the map leaves the reference `s` valid.
    for (ConnectionId other : older) End(other, "replaced by a newer login");
    s.loggedIn = true;
    s.accountName = m.accountName;
    s.displayName = m.displayName;
    s.roomUserId = claims->roomUserId;
    // The room is half of every channel key, which keeps channels with equal names in different
    // rooms apart.
    s.room = membership->room;
    // Both budgets start full, so a fresh login may use its whole burst at once.
    s.texts = {settings_.textBurst, now_()};
    s.frames = {settings_.frameBurst, now_()};
    engine::Log::Info("Voice service: ", LogText(s.displayName), " (", LogText(s.accountName), ") logged in, ",
                      SessionCount(), " sessions");
    s.deliver(OutgoingVoiceMessage(msg::VoiceLoggedIn{s.accountName}));
}

// A requested logout takes the same path as a forced end, but without the warning; the client
// still gets VoiceLoggedOut.
void VoiceCore::On(ConnectionId link, Session&, const msg::VoiceLogout&) { End(link, "logged out", false); }

// The first failed check gives the reason. The membership test must come before ChannelRefusal,
// which reads the room name through it.
void VoiceCore::On(ConnectionId link, Session& s, const msg::VoiceJoin& m) {
    const std::optional<VoiceTokens::Claims> claims = tokens_.Redeem(m.token, now_());
    const std::optional<RoomCore::Membership> membership = rooms_.MembershipOf(s.roomUserId);
    std::string refusal;
    if (!claims || claims->purpose != VoiceTokens::Purpose::Connect || claims->roomUserId != s.roomUserId ||
        claims->subject != m.channel)
        refusal = "the connect token is not valid";
    else if (!membership || membership->roomName != claims->roomName)
        refusal = "the connect token is of another room";
    else if (m.channelType != 0 && m.channelType != 1)
        refusal = "unknown channel type " + std::to_string(m.channelType);
    else if (!m.audio && !m.text)
        refusal = "a channel is joined with text, audio or both";
    else
        refusal = ChannelRefusal(membership->roomName, m.channel);
    if (!refusal.empty()) {
        ClientLog::CurrentWarning("voice join refused", "Voice service: join of '", LogText(m.channel), "' by ",
                                  LogText(s.displayName), " refused: ", LogText(refusal));
        // The state is sent as it stands, with the error beside it: a member whose second join is
        // refused keeps its connection and sees it reported.
        return TellState(s, m.channel, refusal);
    }
    // Joining a channel the session is already in updates its audio and text.
    SetMembership(link, s, m.channel, {m.audio, m.text}, m.transmit);
}

void VoiceCore::On(ConnectionId link, Session& s, const msg::VoiceSetAudio& m) {
    const auto it = s.channels.find(m.channel);
    if (it == s.channels.end()) {
        ClientLog::CurrentWarning("voice audio refused", "Voice service: audio of '", LogText(m.channel),
                                  "' set by ", LogText(s.displayName), ", not a member");
        return TellState(s, m.channel, "not a member of '" + m.channel + "'");
    }
    // With neither audio nor text left the session leaves, so no member stays in a channel with
    // nothing connected.
    if (!m.audio && !it->second.text) return Leave(link, s, m.channel, true);
    SetMembership(link, s, m.channel, {m.audio, it->second.text}, m.transmit);
}

void VoiceCore::On(ConnectionId link, Session& s, const msg::VoiceLeave& m) {
    // Leave takes membership for granted and does not check its lookup in channels_, so a channel
    // the session is not in is skipped here.
    if (s.channels.contains(m.channel)) Leave(link, s, m.channel, true);
}

void VoiceCore::On(ConnectionId, Session& s, const msg::VoiceSendText& m) {
    const auto it = s.channels.find(m.channel);
    if (it == s.channels.end() || !it->second.text)
        return Refuse(s, "text", "the text of '" + m.channel + "' is not connected");
    // Spent before the content is checked, so empty texts and malformed notices use up the
    // allowance too.
    if (!Spend(s.texts, settings_.textBurst, settings_.textRefill)) return Refuse(s, "text", "too many texts");
    // The key number advances even if the text is refused below: keys are unique for this core but
    // may have gaps.
    msg::VoiceText line{m.channel, "t" + std::to_string(++textsSent_), s.accountName, s.displayName, "", "", ""};
    // If either match field is set, the message is a notice and the client's own text is ignored.
    // Status "Open" from "Ann" gives "<Open>Ann:" followed by the address.
    if (m.matchStatus.empty() && m.matchAddress.empty()) {
        line.text = text::PlainText(m.text, settings_.maxTextCodePoints);
        if (line.text.empty()) return Refuse(s, "text", "an empty text");
    } else {
        // A notice says only what the core can vouch for: the status, the sender and a well-formed address.
        if ((m.matchStatus != "Open" && m.matchStatus != "Closed") || !IsIPv4Address(m.matchAddress))
            return Refuse(s, "text", "a match notice needs the status Open or Closed and an IPv4 address");
        line.text = "<" + m.matchStatus + ">" + s.displayName + ":" + m.matchAddress;
        line.matchStatus = m.matchStatus;
        line.matchAddress = m.matchAddress;
    }
    const auto sentAt = std::chrono::duration_cast<std::chrono::milliseconds>(wallNow_().time_since_epoch()).count();
    // Archived before the line is moved into the outgoing message. The first text of a channel
    // creates its archive.
    archives_[{s.room, m.channel}].Add(line, sentAt);
    // The sender is a member with text connected, so it receives its own text back.
    ToMembers(s, m.channel, &Member::text, OutgoingVoiceMessage(std::move(line)));
}

// Answers with the matching texts and then one VoiceArchiveDone carrying their count. A refused
// query gets that closing message as well, with the error in it, so the client is not left
// waiting.
void VoiceCore::On(ConnectionId, Session& s, const msg::VoiceArchiveQuery& m) {
    msg::VoiceArchiveDone done{m.channel, m.queryId, 0, ""};
    const auto it = s.channels.find(m.channel);
    if (it == s.channels.end() || !it->second.text)
        done.error = "the text of '" + m.channel + "' is not connected";
    else if (!Spend(s.texts, settings_.textBurst, settings_.textRefill))
        done.error = "too many requests";
    std::vector<msg::VoiceArchiveText> texts;
    if (done.error.empty()) {
        // An empty archive stands in where nothing has been said, so the query goes through the
        // same Answer call without an entry being created in archives_.
        static const VoiceArchive kNothingSaid;
        const auto archive = archives_.find({s.room, m.channel});
        texts = (archive == archives_.end() ? kNothingSaid : archive->second).Answer(m, done.error);
    }
    if (!done.error.empty())
        engine::Log::Warning("Voice service: archive query from ", s.displayName, " refused: ", done.error);
    for (msg::VoiceArchiveText& text : texts) s.deliver(OutgoingVoiceMessage(std::move(text)));
    done.count = static_cast<int>(texts.size());
    s.deliver(OutgoingVoiceMessage(std::move(done)));
}

// Oversized, empty or misdirected frames are dropped before the budget is touched, so they do not
// use up the allowance of good ones.
void VoiceCore::On(ConnectionId link, Session& s, const msg::VoiceAudioFrame& m) {
    ++s.framesReceived;
    const auto it = s.channels.find(m.channel);
    if (it == s.channels.end() || !it->second.audio || s.transmitsInto != m.channel)
        return DropFrame(s, "it does not transmit into '" + m.channel + "'");
    if (m.data.empty() || m.data.size() > settings_.maxFrameBytes)
        return DropFrame(s, "a frame of " + std::to_string(m.data.size()) + " bytes");
    if (!Spend(s.frames, settings_.frameBurst, settings_.frameRefill)) return DropFrame(s, "too many frames");
    // A relayed frame ends the run of dropped ones, so the next drop is logged again.
    s.droppingFrames = false;
    // Encoded once for all the members who hear it.
    ToMembers(s, m.channel, &Member::audio,
              OutgoingVoiceMessage(msg::VoiceAudioRelayed{m.channel, s.accountName, m.sequence, m.data}), link);
}

// Serves both a new join and a change to an existing membership. A change of text alone is told to
// the session itself but not to the other members, as the participant message carries only the
// audio flag.
void VoiceCore::SetMembership(ConnectionId link, Session& s, const std::string& channel, Member member,
                              bool transmit) {
    const auto [it, joined] = s.channels.try_emplace(channel);
    const bool audioChanged = it->second.audio != member.audio;
    it->second = member;
    if (transmit) {
        // A session transmits into one channel at most. If it sends to A and now transmits into B,
        // transmitsInto is switched first, so the state sent for A already shows transmission off.
        const std::string before = std::exchange(s.transmitsInto, channel);
        if (!before.empty() && before != channel) TellState(s, before);
    } else if (s.transmitsInto == channel) {
        s.transmitsInto.clear();
    }
    TellState(s, channel);
    const OutgoingVoiceMessage added(msg::VoiceParticipantAdded{channel, s.accountName, s.displayName, member.audio});
    if (joined) {
        // The newcomer learns who is there, itself last; the others learn of it.
        std::set<ConnectionId>& members = channels_[{s.room, channel}];
        for (ConnectionId other : members) {
            Session& o = sessions_.at(other);
            o.deliver(added);
            s.deliver(OutgoingVoiceMessage(
                msg::VoiceParticipantAdded{channel, o.accountName, o.displayName, o.channels.at(channel).audio}));
        }
        // Inserted after the loop, so the newcomer is not listed among those already there and
        // gets its own entry once, last.
        members.insert(link);
        s.deliver(added);
    } else if (audioChanged) {
        ToMembers(s, channel, nullptr, added);  // an added participant already known is an update of its audio
    }
}

// The session must be a member of `channel`. It is taken out of both maps before anything is sent,
// so the loop reaches only the others and TellState reports everything as disconnected.
void VoiceCore::Leave(ConnectionId link, Session& s, std::string channel, bool tellLeaver) {
    s.channels.erase(channel);
    if (s.transmitsInto == channel) s.transmitsInto.clear();
    const OutgoingVoiceMessage removed(msg::VoiceParticipantRemoved{channel, s.accountName});
    const auto members = channels_.find({s.room, channel});
    members->second.erase(link);
    for (ConnectionId other : members->second) sessions_.at(other).deliver(removed);
    // An empty channel is not kept, and its archive goes with it: whoever joins next finds no
    // earlier texts.
    if (members->second.empty()) {
        channels_.erase(members);
        archives_.erase({s.room, channel});
    }
    if (!tellLeaver) return;
    s.deliver(removed);
    TellState(s, channel);
}

void VoiceCore::TellState(Session& s, const std::string& channel, std::string error) {
    const auto it = s.channels.find(channel);
    // For a channel the session is not in, everything is reported as off; refused joins rely on
    // this.
    const Member member = it == s.channels.end() ? Member{} : it->second;
    s.deliver(OutgoingVoiceMessage(msg::VoiceChannelState{channel, member.audio, member.text,
                                                          it != s.channels.end() && s.transmitsInto == channel,
                                                          std::move(error)}));
}

// `connected` names the Member flag to test, audio or text. A channel without members has no
// entry, and then nothing is sent.
void VoiceCore::ToMembers(const Session& s, const std::string& channel, bool Member::*connected,
                          const OutgoingVoiceMessage& message, ConnectionId except) {
    const auto members = channels_.find({s.room, channel});
    if (members == channels_.end()) return;
    for (ConnectionId member : members->second) {
        if (member == except) continue;
        Session& m = sessions_.at(member);
        if (!connected || m.channels.at(channel).*connected) m.deliver(message);
    }
}

// Credits the time since the last call as a fraction of `refill`, caps it at `burst`, and takes
// one unit if there is one. With 0.5 left and a refill of 1000 ms, a call 700 ms later finds 1.2,
// succeeds and leaves 0.2. Frames 20 ms apart gain 20/18 each, so a steady sender does not run
// dry.
bool VoiceCore::Spend(Budget& budget, double burst, std::chrono::milliseconds refill) {
    const Clock::time_point now = now_();
    budget.left = std::min(burst, budget.left + std::chrono::duration<double>(now - budget.refilledAt) / refill);
    // Moved on even when the call fails, since the elapsed time is already counted in `left`;
    // otherwise it would be credited twice.
    budget.refilledAt = now;
    if (budget.left < 1) return false;
    budget.left -= 1;
    return true;
}

// The flag is set by the first drop and stays set until a frame is relayed again.
void VoiceCore::DropFrame(Session& s, const std::string& why) {
    // Frames come fifty a second: a run of dropped ones is logged once.
    if (!std::exchange(s.droppingFrames, true))
        ClientLog::CurrentWarning("voice frames dropped", "Voice service: frames from ", LogText(s.displayName),
                                  " dropped: ", LogText(why));
}

// Turns down one request and tells the client which kind it was and why; the session goes on.
void VoiceCore::Refuse(Session& s, const char* request, const std::string& reason) {
    ClientLog::CurrentWarning("voice refusal", "Voice service: ", request, " from ", LogText(s.displayName),
                              " refused: ", LogText(reason));
    s.deliver(OutgoingVoiceMessage(msg::VoiceRefused{request, reason}));
}

// The link must be open, as at() throws otherwise. References to its session are dead once this
// returns, which is why the handlers return straight after it.
void VoiceCore::End(ConnectionId link, const std::string& reason, bool refused) {
    Session& s = sessions_.at(link);
    const std::string who = s.loggedIn ? LogText(s.displayName) : "link " + std::to_string(link);
    if (refused)
        ClientLog::CurrentWarning("voice ended", "Voice service: ", who, " ended: ", LogText(reason));
    // Copied because Close destroys the session that owns it. The goodbye goes out last, when the
    // session and its memberships are already gone.
    const Deliver deliver = s.deliver;
    Close(link);
    deliver(OutgoingVoiceMessage(msg::VoiceLoggedOut{reason}));
}

}  // namespace net
