/*
 * Routes requests from connections to rooms, grouped into universes by app id and game version,
 * and sends results back through each connection's deliver function. A connection is opened, says
 * Hello to get a universe and a user id, and may then be in the lobby or in one room. Handle
 * passes each request to an On overload, which changes the room first and then tells its members.
 * Changes to listings only mark the universe; PublishRoomList turns the mark into at most one
 * lobby update once the request or a Close is done.
 */
#include "platform/net/RoomCore.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/net/ClientLog.h"
#include "platform/text/PlainText.h"

namespace net {
RoomCore::RoomCore() : random_(std::random_device{}()) {}

// Ids are counted up and not reused, so a late message for a closed connection finds nothing
// instead of reaching a newer one. The new entry has no universe, no room and join number 0 until
// Hello and a join fill them in.
ConnectionId RoomCore::Open(Deliver deliver) {
    const ConnectionId id = nextConnection_++;
    connections_[id] = Connection{id, std::move(deliver), {}, nullptr, nullptr, 0};
    return id;
}

void RoomCore::Receive(ConnectionId connection, const msg::ClientMessage& message) { Handle(connection, message); }

void RoomCore::Receive(ConnectionId connection, const CallToRelay& call) { Handle(connection, call); }

template <class Message>
void RoomCore::Handle(ConnectionId connection, const Message& message) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) {
        engine::Log::Warning("Room service: a message on closed connection ", connection, " was dropped");
        return;
    }
    Connection& c = it->second;
    bool hello = false;
    if constexpr (std::is_same_v<Message, msg::ClientMessage>) hello = std::holds_alternative<msg::Hello>(message);
    if (!c.universe && !hello) {
        ClientLog::CurrentWarning("message before hello", "Room service: a message before Hello on connection ",
                                  connection, " was dropped");
        return;
    }
    if constexpr (std::is_same_v<Message, msg::ClientMessage>)
        std::visit([&](const auto& m) { On(c, m); }, message);
    else
        On(c, message);
    // The list goes out after the handler, so several changes in one request, such as creating a
    // room and entering it, cost the lobby one update.
    if (c.universe) PublishRoomList(*c.universe);
}

// An unknown id is ignored. The room is left while the connection is still in the map, since
// LeaveRoom needs its universe and user id. The lobby entry must go too, because PublishRoomList
// looks up each lobby id with at(), which throws on a missing one.
void RoomCore::Close(ConnectionId connection) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    Connection& c = it->second;
    Universe* universe = c.universe;
    if (c.room) LeaveRoom(c);
    if (universe) universe->lobby.erase(connection);
    connections_.erase(it);
    if (universe) PublishRoomList(*universe);
}

void RoomCore::UseDeterministicUserIds() {
    deterministicUserIds_ = true;
    deterministicUserCount_ = 0;
}

bool RoomCore::DisconnectUser(const std::string& userId, DisconnectCause cause) {
    for (auto& [id, c] : connections_)
        if (c.userId == userId) {
            Send(c, msg::Disconnected{cause});
            // The goodbye has to go first, since Close erases the entry with its deliver function.
            // Returning at once matters too: the loop's iterator is dead after that.
            Close(id);
            return true;
        }
    return false;
}

// A connection with a room is also among that room's players, which is why the result of Find is
// used directly; Enter and LeaveRoom keep the two in step.
std::optional<RoomCore::Membership> RoomCore::MembershipOf(const std::string& userId) const {
    for (const auto& [id, c] : connections_)
        if (c.userId == userId && c.room)
            return Membership{c.room->Players().Find(c.joinNumber)->nickName, c.room->Name(), c.room};
    return std::nullopt;
}

void RoomCore::On(Connection& c, const msg::Hello& m) {
    if (c.universe) {
        ClientLog::CurrentWarning("second hello", "Room service: a second Hello from ", c.userId, " was ignored");
        return;
    }
    // The first Hello for a pair of app id and version makes its universe, and later ones share
    // it. The connection keeps its address, so the container must not move its elements.
    c.universe = &universes_[{m.appId, m.gameVersion}];
    c.userId = NewUserId();
    Send(c, msg::Welcome{c.userId});
}

void RoomCore::On(Connection& c, const msg::JoinLobby&) {
    if (c.room) {
        ClientLog::CurrentWarning("lobby from a room", "Room service: ", c.userId,
                                  " asked for the lobby from inside a room");
        return;
    }
    Universe& universe = *c.universe;
    // Whoever else is in the lobby holds the current list; when nobody was, it is made afresh.
    if (universe.lobby.empty()) universe.publishedList = ListRooms(universe);
    // The list sent below is current, so Handle need not publish it again after this request.
    universe.listChanged = false;
    universe.lobby.insert(c.id);
    Send(c, msg::LobbyJoined{});
    Send(c, msg::RoomListUpdate{universe.publishedList});
}

void RoomCore::On(Connection& c, const msg::LeaveLobby&) { c.universe->lobby.erase(c.id); }

void RoomCore::On(Connection& c, const msg::CreateRoom& m) {
    if (!AdmitRoomRequest(c, true)) return;
    if (FindRoom(*c.universe, m.name))
        Fail(c, true, FailureCode::Other, "a room named '" + m.name + "' exists");
    else
        Create(c, m.name, m.options, m.nickName);
}

void RoomCore::On(Connection& c, const msg::JoinRoom& m) {
    if (!AdmitRoomRequest(c, false)) return;
    if (ServerRoom* room = FindRoom(*c.universe, m.name))
        Join(c, *room, m.nickName);
    else
        Fail(c, false, FailureCode::NotFound, "no room named '" + m.name + "'");
}

void RoomCore::On(Connection& c, const msg::JoinOrCreateRoom& m) {
    if (!AdmitRoomRequest(c, false)) return;
    if (ServerRoom* room = FindRoom(*c.universe, m.name))
        Join(c, *room, m.nickName);
    else
        Create(c, m.name, m.options, m.nickName);
}

void RoomCore::On(Connection& c, const msg::LeaveRoom&) {
    if (!c.room) return;
    LeaveRoom(c);
    Send(c, msg::RoomLeft{});
}

void RoomCore::On(Connection& c, const msg::SetRoomOpen& m) {
    if (ServerRoom* room = RoomOfMaster(c, "opening or closing the room")) {
        room->SetOpen(m.open);
        ListChanged(c);
    }
}

void RoomCore::On(Connection& c, const msg::SetRoomProperties& m) {
    if (ServerRoom* room = RoomOfMaster(c, "setting room properties")) {
        room->SetProperties(m.properties);
        ListChanged(c);
    }
}

void RoomCore::On(Connection& c, const msg::SetLobbyListedKeys& m) {
    if (ServerRoom* room = RoomOfMaster(c, "setting the lobby-listed keys")) {
        room->SetLobbyListedKeys(m.keys);
        ListChanged(c);
    }
}

void RoomCore::On(Connection& c, const msg::HandOverMaster& m) {
    ServerRoom* room = RoomOfMaster(c, "handing the master over");
    if (!room) return;
    if (!room->SetMaster(m.joinNumber)) {
        ClientLog::CurrentWarning("hand-over refused", "Room service: hand-over to player ", m.joinNumber,
                                  ", who is not in room '", LogText(room->Name()), "', refused");
        return;
    }
    SendToMembers(*room, OutgoingRoomMessage(msg::MasterSwitched{m.joinNumber}));
}

// The sender's join number is taken from the connection, not from the message, so a client cannot
// choose it.
void RoomCore::On(Connection& c, const msg::SendRpc& m) {
    if (InRoomToCall(c, m.method))
        Relay(c, m.target, OutgoingRoomMessage(msg::RpcRelayed{RpcCall{m.viewId, m.method, m.args, c.joinNumber}}));
}

void RoomCore::On(Connection& c, const CallToRelay& m) {
    if (InRoomToCall(c, m.method))
        Relay(c, m.target, OutgoingRoomMessage::FromText(EncodeRelayedCall(m, c.joinNumber)));
}

bool RoomCore::InRoomToCall(const Connection& c, const std::string& method) {
    if (!c.room)
        ClientLog::CurrentWarning("call outside a room", "Room service: call '", LogText(method), "' from ", c.userId,
                                  " outside a room dropped");
    return c.room != nullptr;
}

// The master gets a MasterClient call even when it is the sender, whereas other targets reach
// everybody but the sender. With players 1, 2 and 3 and master 1 calling, the first goes to 1, the
// others to 2 and 3.
void RoomCore::Relay(Connection& c, RpcTarget target, const OutgoingRoomMessage& relayed) {
    // The master is resolved now, so a call sent before a master change reaches the new master.
    if (target == RpcTarget::MasterClient)
        connections_.at(c.room->ConnectionOf(c.room->MasterJoinNumber())).deliver(relayed);
    else
        SendToMembers(*c.room, relayed, c.joinNumber);  // the sender ran a call to All itself
}

void RoomCore::On(Connection& c, const msg::RequestChatToken&) { c.deliver(OutgoingRoomMessage(msg::ChatToken{chat_.IssueToken(c.userId)})); }

void RoomCore::On(Connection& c, const msg::RequestVoiceToken& m) { Send(c, voice_.IssueToken(c.userId, m)); }

// A refusal_ set on the core comes before the check for a current room. On false the client has
// already been sent its failure, so callers just return.
bool RoomCore::AdmitRoomRequest(Connection& c, bool creating) {
    if (refusal_) {
        Fail(c, creating, refusal_->code, refusal_->message);
        return false;
    }
    if (c.room) {
        Fail(c, creating, FailureCode::Other, "already in room '" + c.room->Name() + "'");
        return false;
    }
    return true;
}

void RoomCore::Fail(Connection& c, bool creating, FailureCode code, std::string message) {
    Send(c, msg::RoomRequestFailed{creating, code, std::move(message)});
}

// Expects the name to be unused: the callers have searched the universe for it. Rooms are held by
// pointer, so the addresses kept in connections stay valid as the vector grows.
void RoomCore::Create(Connection& c, const std::string& name, const RoomOptions& options, const std::string& nickName) {
    if (name.empty()) {
        Fail(c, true, FailureCode::Other, "a room needs a name");
        return;
    }
    c.universe->rooms.push_back(std::make_unique<ServerRoom>(name, options));
    ListChanged(c);
    Enter(c, *c.universe->rooms.back(), nickName, true);
}

void RoomCore::Join(Connection& c, ServerRoom& room, const std::string& nickName) {
    if (!room.IsOpen())
        Fail(c, false, FailureCode::Closed, "room '" + room.Name() + "' is closed");
    else if (room.IsFull())
        Fail(c, false, FailureCode::Full, "room '" + room.Name() + "' is full");
    else
        Enter(c, room, nickName, false);
}

// The room assigns the join number, so the player is added before the connection is filled in. The
// others get PlayerEntered; the newcomer gets RoomEntered instead, with the whole player list.
void RoomCore::Enter(Connection& c, ServerRoom& room, const std::string& nickName, bool created) {
    c.universe->lobby.erase(c.id);
    const Player player = room.Add(c.id, c.userId, text::PlainText(nickName, kMaxNickNameLength));
    c.room = &room;
    c.joinNumber = player.joinNumber;
    ListChanged(c);
    SendToMembers(room, OutgoingRoomMessage(msg::PlayerEntered{player}), player.joinNumber);
    Send(c, msg::RoomEntered{room.Name(), room.Players().All(), room.MasterJoinNumber(), player.joinNumber, created});
}

// The player is removed before the members are told, so the leaver gets none of these messages.
// When the master leaves, the rest get PlayerLeft first and then MasterSwitched with its
// successor. An empty room is destroyed last, because `room` refers to it until then.
void RoomCore::LeaveRoom(Connection& c) {
    ServerRoom& room = *c.room;
    const int joinNumber = std::exchange(c.joinNumber, 0);
    c.room = nullptr;
    chat_.MembershipEnded(c.userId);
    voice_.MembershipEnded(c.userId);
    const bool masterChanged = room.Remove(joinNumber);
    ListChanged(c);
    SendToMembers(room, OutgoingRoomMessage(msg::PlayerLeft{joinNumber}));
    if (masterChanged) SendToMembers(room, OutgoingRoomMessage(msg::MasterSwitched{room.MasterJoinNumber()}));
    if (room.IsEmpty())
        std::erase_if(c.universe->rooms, [&](const std::unique_ptr<ServerRoom>& r) { return r.get() == &room; });
}

ServerRoom* RoomCore::RoomOfMaster(Connection& c, const char* operation) {
    if (!c.room) {
        ClientLog::CurrentWarning("master's request refused", "Room service: ", operation, " from ", c.userId,
                                  " outside a room refused");
        return nullptr;
    }
    if (c.room->MasterJoinNumber() != c.joinNumber) {
        ClientLog::CurrentWarning("master's request refused", "Room service: ", operation, " from ", c.userId,
                                  ", who is not the master, refused");
        return nullptr;
    }
    return c.room;
}

ServerRoom* RoomCore::FindRoom(Universe& universe, const std::string& name) {
    for (const auto& room : universe.rooms)
        if (room->Name() == name) return room.get();
    return nullptr;
}

// Every player in a room needs an entry in connections_, as at() throws otherwise; hence Close
// leaves the room before erasing the connection.
void RoomCore::SendToMembers(const ServerRoom& room, const OutgoingRoomMessage& message, int exceptJoinNumber) {
    for (const Player& p : room.Players().All())
        if (p.joinNumber != exceptJoinNumber) connections_.at(room.ConnectionOf(p.joinNumber)).deliver(message);
}

std::vector<RoomListing> RoomCore::ListRooms(const Universe& universe) {
    std::vector<RoomListing> list;
    for (const auto& room : universe.rooms)
        if (room->IsVisible()) list.push_back(room->Listing());
    return list;
}

void RoomCore::PublishRoomList(Universe& universe) {
    // Only a change of a listed room, with somebody in the lobby, costs a new list.
    if (!universe.listChanged || universe.lobby.empty()) return;
    universe.listChanged = false;
    std::vector<RoomListing> list = ListRooms(universe);
    // A change may not show: creating an invisible room marks the list, yet ListRooms skips that
    // room and the result equals the published one.
    if (list == universe.publishedList) return;
    universe.publishedList = std::move(list);
    const OutgoingRoomMessage update(msg::RoomListUpdate{universe.publishedList});
    for (ConnectionId id : universe.lobby) connections_.at(id).deliver(update);
}

// Deterministic ids run user1, user2 and so on from the last UseDeterministicUserIds. Otherwise 16
// hex digits and the closing zero fill the 17 characters, and a value that another connection
// holds is drawn again.
std::string RoomCore::NewUserId() {
    if (deterministicUserIds_) return "user" + std::to_string(++deterministicUserCount_);
    for (;;) {
        char id[17];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random_()));
        const bool taken = std::any_of(connections_.begin(), connections_.end(),
                                       [&](const auto& entry) { return entry.second.userId == id; });
        if (!taken) return id;
    }
}

}  // namespace net
