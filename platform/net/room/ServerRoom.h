#pragma once
// One room as the core keeps it: its flags and properties, its members with the connection of each, and its master.
// Its custom properties and lobby-listed keys are bounded in number and key length, so that a master can make the
// room hold only so much and its entry of the room list stays short.
#include <map>
#include <string>
#include <vector>

#include "platform/net/room/PlayerList.h"
#include "platform/net/room/RoomTypes.h"

namespace net {

class ServerRoom {
public:
    static constexpr size_t kMaxProperties = 32;        // custom properties; lobby-listed keys likewise
    static constexpr size_t kMaxPropertyKeyBytes = 64;

    // Why a room may not have these properties and listed keys; empty when it may.
    static std::string PropertiesRefusal(const RoomProperties& properties, const std::vector<std::string>& keys);

    // `options` must have passed PropertiesRefusal.
    ServerRoom(std::string name, const RoomOptions& options);

    const std::string& Name() const { return name_; }
    bool IsOpen() const { return open_; }
    bool IsVisible() const { return visible_; }
    bool IsFull() const { return capacity_ > 0 && static_cast<int>(players_.Size()) >= capacity_; }
    bool IsEmpty() const { return players_.Empty(); }
    RoomListing Listing() const;

    void SetOpen(bool open) { open_ = open; }
    // Both refuse, with the reason, and change nothing when the result would be over the bounds.
    std::string SetProperties(const RoomProperties& properties);
    std::string SetLobbyListedKeys(std::vector<std::string> keys);

    // Adds a member with the next join number; the first member becomes master.
    Player Add(ConnectionId connection, std::string userId, std::string nickName);
    // Removes a member. When it was the master, the member with the lowest join number takes over and the result
    // is true.
    bool Remove(int joinNumber);
    // False when no member has this join number.
    bool SetMaster(int joinNumber);

    const PlayerList& Players() const { return players_; }
    int MasterJoinNumber() const { return masterJoinNumber_; }
    ConnectionId ConnectionOf(int joinNumber) const { return connections_.at(joinNumber); }

private:
    std::string name_;
    bool open_ = true;
    bool visible_;
    int capacity_;
    RoomProperties properties_;
    std::vector<std::string> lobbyListedKeys_;
    PlayerList players_;
    std::map<int, ConnectionId> connections_;
    int nextJoinNumber_ = 1;
    int masterJoinNumber_ = 0;
};

}  // namespace net
