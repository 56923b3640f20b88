#pragma once
// The members of a room in ascending join number.
#include <optional>
#include <vector>

#include "platform/net/room/RoomTypes.h"

namespace net {

class PlayerList {
public:
    PlayerList() = default;
    explicit PlayerList(std::vector<Player> players);

    void Add(Player player);
    // The removed player, or nothing when no member has this join number.
    std::optional<Player> Remove(int joinNumber);
    void Clear() { players_.clear(); }

    const Player* Find(int joinNumber) const;
    // The member with the next higher join number, wrapping to the lowest; none when no other member exists.
    const Player* NextAfter(int joinNumber) const;
    const std::vector<Player>& All() const { return players_; }
    bool Empty() const { return players_.empty(); }
    size_t Size() const { return players_.size(); }

private:
    std::vector<Player> players_;
};

}  // namespace net
