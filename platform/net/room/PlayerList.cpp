/*
 * Keeps the members sorted by join number, once at construction and then by inserting in place;
 * NextAfter depends on that order.
 */
#include "platform/net/room/PlayerList.h"

#include <algorithm>

namespace net {
namespace {
bool ByJoinNumber(const Player& a, const Player& b) { return a.joinNumber < b.joinNumber; }
}  // namespace

PlayerList::PlayerList(std::vector<Player> players) : players_(std::move(players)) {
    std::sort(players_.begin(), players_.end(), ByJoinNumber);
}

void PlayerList::Add(Player player) {
    // std::move is only a cast here, so upper_bound compares an intact player whichever argument
    // is evaluated first.
    players_.insert(std::upper_bound(players_.begin(), players_.end(), player, ByJoinNumber), std::move(player));
}

std::optional<Player> PlayerList::Remove(int joinNumber) {
    auto it = std::find_if(players_.begin(), players_.end(), [&](const Player& p) { return p.joinNumber == joinNumber; });
    if (it == players_.end()) return std::nullopt;
    Player removed = std::move(*it);
    players_.erase(it);
    return removed;
}

// The pointer is good only until the list next changes.
const Player* PlayerList::Find(int joinNumber) const {
    for (const Player& p : players_)
        if (p.joinNumber == joinNumber) return &p;
    return nullptr;
}

const Player* PlayerList::NextAfter(int joinNumber) const {
    // With members 1, 3 and 5, 3 gives 5, and 5 wraps to 1. A number that is no member works too:
    // 4 gives 5.
    for (const Player& p : players_)
        if (p.joinNumber > joinNumber) return &p;
    if (!players_.empty() && players_.front().joinNumber != joinNumber) return &players_.front();
    return nullptr;
}

}  // namespace net
