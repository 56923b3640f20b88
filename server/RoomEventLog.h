#pragma once
// The server's log of one connection's player: a line when it gets its user id, enters, fails to enter or leaves
// a room, becomes master, or drops out of a room. Read from the messages delivered to the connection, so each
// event is logged once, by the connection of the player it concerns.
#include <string>

#include "platform/net/RoomMessages.h"

namespace server {

class RoomEventLog {
public:
    explicit RoomEventLog(int connectionNumber) : connectionNumber_(connectionNumber) {}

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
    std::string Who() const;

    int connectionNumber_;
    std::string userId_;
    std::string nickName_;
    std::string room_;
    int joinNumber_ = 0;
};

}  // namespace server
