/*
 * Keeps a room's state consistent while members come and go and its properties change. The player
 * list and the connection map change together, keyed by join number, and the master number names a
 * present member or is 0 in an empty room. Property changes are checked as a whole before they
 * replace anything.
 */
#include "platform/net/room/ServerRoom.h"

#include <algorithm>

namespace net {

ServerRoom::ServerRoom(std::string name, const RoomOptions& options)
    : name_(std::move(name)),
      visible_(options.visible),
      capacity_(options.maxPlayers),
      properties_(options.customProperties),
      lobbyListedKeys_(options.lobbyListedKeys) {}

RoomListing ServerRoom::Listing() const {
    RoomListing listing{name_, open_, visible_, static_cast<int>(players_.Size()), capacity_, {}};
    // A listed key without a property is skipped here but kept, so it shows up once the property
    // is set.
    for (const std::string& key : lobbyListedKeys_)
        if (auto it = properties_.find(key); it != properties_.end()) listing.listedProperties.insert(*it);
    return listing;
}

std::string ServerRoom::PropertiesRefusal(const RoomProperties& properties, const std::vector<std::string>& keys) {
    const auto tooLong = [](const std::string& key) { return key.size() > kMaxPropertyKeyBytes; };
    if (std::any_of(keys.begin(), keys.end(), tooLong) ||
        std::any_of(properties.begin(), properties.end(), [&](const auto& p) { return tooLong(p.first); }))
        return "a property key is longer than " + std::to_string(kMaxPropertyKeyBytes) + " bytes";
    if (properties.size() > kMaxProperties || keys.size() > kMaxProperties)
        return "a room holds at most " + std::to_string(kMaxProperties) + " properties and lobby-listed keys";
    return "";
}

std::string ServerRoom::SetProperties(const RoomProperties& properties) {
    RoomProperties merged = properties_;
    for (const auto& [key, value] : properties) merged[key] = value;
    // The bound applies to the merged result: with 30 properties, a change that overwrites five
    // and adds two makes 32 and passes, while one that adds three is refused whole.
    std::string refusal = PropertiesRefusal(merged, lobbyListedKeys_);
    if (refusal.empty()) properties_ = std::move(merged);
    return refusal;
}

std::string ServerRoom::SetLobbyListedKeys(std::vector<std::string> keys) {
    std::string refusal = PropertiesRefusal(properties_, keys);
    if (refusal.empty()) lobbyListedKeys_ = std::move(keys);
    return refusal;
}

Player ServerRoom::Add(ConnectionId connection, std::string userId, std::string nickName) {
    Player player{nextJoinNumber_++, std::move(userId), std::move(nickName)};
    // Must be tested before the player is added below, or the list would never be empty here.
    if (players_.Empty()) masterJoinNumber_ = player.joinNumber;
    connections_[player.joinNumber] = connection;
    players_.Add(player);
    return player;
}

bool ServerRoom::Remove(int joinNumber) {
    if (!players_.Remove(joinNumber)) return false;
    connections_.erase(joinNumber);
    if (joinNumber != masterJoinNumber_) return false;
    masterJoinNumber_ = players_.Empty() ? 0 : players_.All().front().joinNumber;
    // True tells the caller that a successor took over. When the last member leaves, the master
    // becomes 0 and the result is false, as nobody is left to lead.
    return masterJoinNumber_ != 0;
}

bool ServerRoom::SetMaster(int joinNumber) {
    if (!players_.Find(joinNumber)) return false;
    masterJoinNumber_ = joinNumber;
    return true;
}

}  // namespace net
