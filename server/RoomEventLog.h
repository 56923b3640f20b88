#pragma once
// The server's log of one connection's player: a line when it gets its user id, enters, fails to enter or leaves
// a room, becomes master, or drops out of a room. Read from the messages delivered to the connection, so each
// event is logged once, by the connection of the player it concerns, within that connection's log budget.
#include <string>

#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomMessages.h"

namespace server {

class RoomEventLog {
public:
    RoomEventLog(int connectionNumber, net::ClientLog& log) : connectionNumber_(connectionNumber), log_(log) {}

    void Delivered(const net::msg::ServerMessage& message);
    // The link went while the player was in a room.
    void Dropped();

private:
    void On(const net::msg::Welcome& m);
    void On(const net::msg::RoomEntered& m);
    void On(const net::msg::RoomRequestFailed& m);
    void On(const net::msg::MasterSwitched& m);
    void On(const net::msg::RoomLeft& m);
    template <class Other> void On(const Other&) {}
    template <class... Parts> void Write(const Parts&... parts) { log_.Info(kRoomEvent, parts...); }
    std::string Who() const;

    // Room events make up a session: each kind gets more lines than a fault would.
    static constexpr int kLinesPerEvent = 100;
    inline static const net::ClientLog::Cause kRoomEvent{"room event", kLinesPerEvent};

    int connectionNumber_;
    net::ClientLog& log_;
    std::string userId_;
    std::string nickName_;  // as logged: cut and escaped, like the room's name
    std::string room_;
    int joinNumber_ = 0;
};

}  // namespace server
