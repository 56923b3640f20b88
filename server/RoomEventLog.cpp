/*
 * Turns the room messages sent to one connection into log lines about its player. Delivered
 * dispatches each message to an On overload, and those keep the user id, room, nick name and join
 * number that later lines are built from.
 */
#include "server/RoomEventLog.h"

#include <algorithm>

namespace server {

void RoomEventLog::Delivered(const net::msg::ServerMessage& message) {
    std::visit([this](const auto& m) { On(m); }, message);
}

void RoomEventLog::Dropped() {
    if (room_.empty()) return;
    Write(Who(), " dropped out of room '", room_, "'");
    room_.clear();
}

void RoomEventLog::On(const net::msg::Welcome& m) {
    userId_ = m.userId;
    Write("connection ", connectionNumber_, " is user ", userId_);
}

void RoomEventLog::On(const net::msg::RoomEntered& m) {
    room_ = net::LogText(m.name);
    joinNumber_ = m.localJoinNumber;
    const auto local = std::find_if(m.players.begin(), m.players.end(),
                                    [&](const net::Player& p) { return p.joinNumber == joinNumber_; });
    nickName_ = local == m.players.end() ? "" : net::LogText(local->nickName);
    Write(Who(), m.created ? " created room '" : " joined room '", room_, "' as player ", joinNumber_);
}

void RoomEventLog::On(const net::msg::RoomRequestFailed& m) {
    Write(Who(), m.creating ? ": create refused, " : ": join refused, ", net::ToString(m.code), " (",
          net::LogText(m.message), ")");
}

void RoomEventLog::On(const net::msg::MasterSwitched& m) {
    // joinNumber_ is this player's own: for player 2, a switch to player 3 writes nothing.
    if (m.joinNumber == joinNumber_) Write(Who(), " is master of room '", room_, "' now");
}

void RoomEventLog::On(const net::msg::RoomLeft&) {
    // Written before room_ is cleared, as the line names the room; a later Dropped then finds it
    // empty and stays quiet.
    Write(Who(), " left room '", room_, "'");
    room_.clear();
    joinNumber_ = 0;
}

// The nick name outlives the room, so room_ is tested too: "user 7 (Ann)" inside, "user 7"
// outside.
std::string RoomEventLog::Who() const {
    return "user " + userId_ + (nickName_.empty() || room_.empty() ? "" : " (" + nickName_ + ")");
}

}  // namespace server
