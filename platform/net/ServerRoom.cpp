/*
 * Keeps a room's member list, the connection of each member and the master number in step as
 * members come and go. Join numbers only grow, and 0 as master means the room is empty.
 */
#include "platform/net/ServerRoom.h"

namespace net {

ServerRoom::ServerRoom(std::string name, const RoomOptions& options)
    : name_(std::move(name)),
      visible_(options.visible),
      capacity_(options.maxPlayers),
      properties_(options.customProperties),
      lobbyListedKeys_(options.lobbyListedKeys) {}

RoomListing ServerRoom::Listing() const {
    RoomListing listing{name_, open_, visible_, static_cast<int>(players_.Size()), capacity_, {}};
    // A listed key without a value is skipped, and a repeated key is inserted once.
    for (const std::string& key : lobbyListedKeys_)
        if (auto it = properties_.find(key); it != properties_.end()) listing.listedProperties.insert(*it);
    return listing;
}

void ServerRoom::SetProperties(const RoomProperties& properties) {
    // Keys missing from the argument keep their values; nothing is removed here.
    for (const auto& [key, value] : properties) properties_[key] = value;
}

Player ServerRoom::Add(ConnectionId connection, std::string userId, std::string nickName) {
    Player player{nextJoinNumber_++, std::move(userId), std::move(nickName)};
    // Must be tested before the player is added, or the list would never be empty and the first
    // member would not become master.
    if (players_.Empty()) masterJoinNumber_ = player.joinNumber;
    connections_[player.joinNumber] = connection;
    players_.Add(player);
    return player;
}

bool ServerRoom::Remove(int joinNumber) {
    if (!players_.Remove(joinNumber)) return false;
    connections_.erase(joinNumber);
    if (joinNumber != masterJoinNumber_) return false;
    // With members 1, 2 and 3 under master 1, removing 1 makes 2 the master and returns true;
    // removing the last member leaves 0 and returns false.
    masterJoinNumber_ = players_.Empty() ? 0 : players_.All().front().joinNumber;
    return masterJoinNumber_ != 0;
}

bool ServerRoom::SetMaster(int joinNumber) {
    if (!players_.Find(joinNumber)) return false;
    masterJoinNumber_ = joinNumber;
    return true;
}

}  // namespace net
