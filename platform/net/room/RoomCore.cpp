/*
 * Takes the messages of connected clients and turns them into changes of lobbies, rooms and nick
 * names, and into messages back to the clients concerned. Each message passes through Handle,
 * which finds the connection, insists on a Hello first, calls the matching On overload and then
 * publishes the room list if it changed. Room requests run from Request through the nick name
 * check to Create or Join, and both end in Enter; LeaveRoom undoes what Enter did. A connection's
 * room and join number, the room's own player list and the table of nick holders must agree, so
 * they change together in those two methods.
 */
#include "platform/net/room/RoomCore.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/net/ClientLog.h"
#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/RoomListMessages.h"
#include "platform/text/PlainText.h"
#include "platform/text/Utf8.h"

namespace net {
RoomCore::RoomCore() : random_(std::random_device{}()) {}

// Ids count up from 1 and are not given out again, so a late message for a closed connection
// cannot reach a newer one. The connection has no universe until its Hello is accepted.
ConnectionId RoomCore::Open(Deliver deliver) {
    const ConnectionId id = nextConnection_++;
    Connection& c = connections_[id];
    c.id = id;
    c.deliver = std::move(deliver);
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
    // A relayed call can never be a Hello, so for that type the flag stays false and a call before
    // Hello is dropped.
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
    // Publishing waits until the handler is done, so a message that changes the list several
    // times, such as creating a room and entering it, sends the lobby one new list. The reference
    // c is still good here: a handler may close another connection of the same nick name, but not
    // this one, and erasing one entry leaves references to the others valid.
    if (c.universe) PublishRoomList(*c.universe);
}

void RoomCore::Close(ConnectionId connection) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) return;
    Connection& c = it->second;
    Universe* universe = c.universe;
    // The room is left while the connection still exists, because LeaveRoom reads its user id,
    // nick name and universe.
    if (c.room) LeaveRoom(c);
    connections_.erase(it);
    if (!universe) return;
    universe->lobby.erase(connection);
    // The list is published here as well as in Handle, since a connection dropped for its nick
    // name may belong to another universe than the request being handled.
    if (--universe->connections > 0) return PublishRoomList(*universe);
    // The key is copied because the original lies inside the universe that the erase destroys.
    const UniverseKey key = universe->key;
    universes_.erase(key);
}

void RoomCore::UseDeterministicUserIds() {
    deterministicUserIds_ = true;
    deterministicUserCount_ = 0;
}

bool RoomCore::DisconnectUser(const std::string& userId, DisconnectCause cause) {
    for (auto& [id, c] : connections_)
        if (c.userId == userId) {
            // The cause goes out first, since Close erases the connection along with its deliver
            // function. Returning straight after is needed too: the erase invalidates the iterator
            // of this loop.
            Send(c, msg::Disconnected{cause});
            Close(id);
            return true;
        }
    return false;
}

// Scans all connections. The result of Find is used unchecked because a connection with a room is
// always in that room's player list: Enter adds it before setting the room, and LeaveRoom clears
// the room before removing it.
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
    // A refused Hello leaves the connection open and without a universe, so the client may send
    // another one.
    if (const std::string refusal = HelloRefusal(m); !refusal.empty()) {
        ClientLog::CurrentWarning("hello refused", "Room service: Hello on connection ", c.id, " refused: ", refusal);
        Send(c, msg::HelloRefused{refusal});
        return;
    }
    // Creates the universe at its first Hello. The map keeps its entries in place, so the pointer
    // stored in each connection stays valid as other universes come and go.
    Universe& universe = universes_[{m.appId, m.gameVersion}];
    if (universe.connections++ == 0) universe.key = {m.appId, m.gameVersion};
    c.universe = &universe;
    c.deviceKey = *m.deviceKey;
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
    if (universe.lobby.empty()) SetPublishedList(universe, ListRooms(universe));
    // Either the list was just made, or the lobby had members and got the last change at the end
    // of the message that caused it. In both cases nothing is left to publish.
    universe.listChanged = false;
    universe.lobby.insert(c.id);
    Send(c, msg::LobbyJoined{});
    for (const OutgoingRoomMessage& message : universe.publishedMessages) c.deliver(message);
}

void RoomCore::On(Connection& c, const msg::LeaveLobby&) { c.universe->lobby.erase(c.id); }

void RoomCore::On(Connection& c, const msg::CreateRoom& m) {
    Request(c, RoomRequest::Create, m.name, m.options, m.nickName);
}

void RoomCore::On(Connection& c, const msg::JoinRoom& m) { Request(c, RoomRequest::Join, m.name, {}, m.nickName); }

void RoomCore::On(Connection& c, const msg::JoinOrCreateRoom& m) {
    Request(c, RoomRequest::JoinOrCreate, m.name, m.options, m.nickName);
}

// Outside a room the request is ignored without an answer. Otherwise the remaining members hear of
// the departure before the leaver gets its confirmation.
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
    if (ServerRoom* room = RoomOfMaster(c, "setting room properties"))
        PropertiesChanged(c, "setting room properties", room->SetProperties(m.properties));
}

void RoomCore::On(Connection& c, const msg::SetLobbyListedKeys& m) {
    if (ServerRoom* room = RoomOfMaster(c, "setting the lobby-listed keys"))
        PropertiesChanged(c, "setting the lobby-listed keys", room->SetLobbyListedKeys(m.keys));
}

// An empty refusal means the room took the change. A refusal is only logged; the client gets no
// message about it.
void RoomCore::PropertiesChanged(Connection& c, const char* operation, const std::string& refusal) {
    if (refusal.empty()) return ListChanged(c);
    ClientLog::CurrentWarning("master's request refused", "Room service: ", operation, " from ", c.userId, " refused: ",
                              refusal);
}

void RoomCore::On(Connection& c, const msg::HandOverMaster& m) {
    ServerRoom* room = RoomOfMaster(c, "handing the master over");
    if (!room) return;
    if (!room->SetMaster(m.joinNumber)) {
        ClientLog::CurrentWarning("hand-over refused", "Room service: hand-over to player ", m.joinNumber,
                                  ", who is not in room '", LogText(room->Name()), "', refused");
        return;
    }
    // Nobody is excluded, so the old master learns of the accepted hand-over by the same message
    // as the others.
    SendToMembers(*room, OutgoingRoomMessage(msg::MasterSwitched{m.joinNumber}));
}

// The caller's join number is taken from the connection, not from the message, so a client cannot
// call in another player's name.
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

// With players 1 (the master), 2 and 3, a call from 2 to the master goes to 1 alone, and one to
// any other target goes to 1 and 3. A master that targets the master gets its own call back.
void RoomCore::Relay(Connection& c, RpcTarget target, const OutgoingRoomMessage& relayed) {
    // The master is resolved now, so a call sent before a master change reaches the new master.
    if (target == RpcTarget::MasterClient)
        connections_.at(c.room->ConnectionOf(c.room->MasterJoinNumber())).deliver(relayed);
    else
        SendToMembers(*c.room, relayed, c.joinNumber);  // the sender ran a call to All itself
}

void RoomCore::On(Connection& c, const msg::RequestChatToken&) { c.deliver(OutgoingRoomMessage(msg::ChatToken{chat_.IssueToken(c.userId)})); }

void RoomCore::On(Connection& c, const msg::RequestVoiceToken& m) { Send(c, voice_.IssueToken(c.userId, m)); }

// Returns an empty string when the Hello is acceptable. Lengths count bytes, not characters: 64
// pass and 65 are refused. The text is both logged and sent to the client, so it must not contain
// the device key. On checks this before it dereferences the key.
std::string RoomCore::HelloRefusal(const msg::Hello& m) {
    const std::string bound = " is longer than " + std::to_string(kMaxIdBytes) + " bytes";
    if (m.appId.size() > kMaxIdBytes) return "the application id" + bound;
    if (m.gameVersion.size() > kMaxIdBytes) return "the game version" + bound;
    if (!m.deviceKey) return "the device key is missing";
    if (!IsDeviceKey(*m.deviceKey))
        return "the device key is not " + std::to_string(kMinDeviceKeyLength) + " to " +
               std::to_string(kMaxDeviceKeyLength) + " letters, digits, '-' or '_'";
    return "";
}

void RoomCore::Request(Connection& c, RoomRequest request, const std::string& name, const RoomOptions& options,
                       const std::string& nickName) {
    // True for a plain create only, so a join-or-create that fails in this method is reported as a
    // failed join. Create itself reports its failures as failed creates.
    const bool creating = request == RoomRequest::Create;
    if (!AdmitRoomRequest(c, creating)) return;
    if (text::CodePointCount(name) > kMaxRoomNameLength)
        return Fail(c, creating, FailureCode::Other,
                    "a room name is longer than " + std::to_string(kMaxRoomNameLength) + " characters");
    // One more than the bound is enough to tell that it is over.
    const std::string nick = text::PlainText(nickName, kMaxNickNameLength + 1);
    if (text::CodePointCount(nick) > kMaxNickNameLength)
        return Fail(c, creating, FailureCode::Other,
                    "a nick name is longer than " + std::to_string(kMaxNickNameLength) + " characters");
    // Before the room is looked up: dropping an older connection may remove it.
    if (!TakeNickName(c, nick))
        return Fail(c, creating, FailureCode::Other, "the nick name '" + nick + "' is held by another device");
    // If the older connection was alone in the room asked for, that room is gone by now: a join
    // finds nothing, and a join-or-create makes a new room. If others remain, its place is already
    // free when Join asks whether the room is full.
    ServerRoom* room = FindRoom(*c.universe, name);
    if (room && creating)
        Fail(c, true, FailureCode::Other, "a room named '" + name + "' exists");
    else if (room)
        Join(c, *room, nick);
    else if (request == RoomRequest::Join)
        Fail(c, false, FailureCode::NotFound, "no room named '" + name + "'");
    else
        Create(c, name, options, nick);
}

// An empty nick name is not held by anyone, so any number of players may have none. The holder is
// never c itself, as AdmitRoomRequest has already refused a connection that is in a room. The
// lookup of the holder cannot miss, because LeaveRoom removes the entry before a connection is
// erased.
bool RoomCore::TakeNickName(Connection& c, const std::string& nickName) {
    const auto held = nickHolders_.find(nickName);
    if (nickName.empty() || held == nickHolders_.end()) return true;
    Connection& holder = connections_.at(held->second);
    if (!SameDeviceKey(holder.deviceKey, c.deviceKey)) {
        ClientLog::CurrentWarning("nick name held", "Room service: ", c.userId, " asked for the nick name of ",
                                  holder.userId, ", who is another device: refused");
        return false;
    }
    ClientLog::CurrentInfo("nick name taken over", "Room service: ", c.userId, " takes its nick name over from ",
                           holder.userId, ", an older connection of the same device, which is dropped");
    // Sent before Close, which destroys the holder and, through LeaveRoom, frees the nick name.
    // Neither holder nor held may be used after it.
    Send(holder, msg::Disconnected{DisconnectCause::ClosedByServer});
    Close(holder.id);
    return true;
}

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

void RoomCore::Create(Connection& c, const std::string& name, const RoomOptions& options, const std::string& nickName) {
    if (name.empty()) {
        Fail(c, true, FailureCode::Other, "a room needs a name");
        return;
    }
    // Checked before the room is made, so a refused request leaves no empty room behind.
    if (std::string refusal = ServerRoom::PropertiesRefusal(options.customProperties, options.lobbyListedKeys);
        !refusal.empty()) {
        Fail(c, true, FailureCode::Other, std::move(refusal));
        return;
    }
    // Rooms are held by pointer, so the room pointers in the connections survive growth of the
    // vector.
    c.universe->rooms.push_back(std::make_unique<ServerRoom>(name, options));
    ListChanged(c);
    Enter(c, *c.universe->rooms.back(), nickName, true);
}

// Closed is tested first, so a room that is both closed and full answers Closed.
void RoomCore::Join(Connection& c, ServerRoom& room, const std::string& nickName) {
    if (!room.IsOpen())
        Fail(c, false, FailureCode::Closed, "room '" + room.Name() + "' is closed");
    else if (room.IsFull())
        Fail(c, false, FailureCode::Full, "room '" + room.Name() + "' is full");
    else
        Enter(c, room, nickName, false);
}

void RoomCore::Enter(Connection& c, ServerRoom& room, const std::string& nickName, bool created) {
    c.universe->lobby.erase(c.id);
    const Player player = room.Add(c.id, c.userId, nickName);
    c.room = &room;
    c.joinNumber = player.joinNumber;
    c.nickName = nickName;
    if (!nickName.empty()) nickHolders_[nickName] = c.id;
    ListChanged(c);
    // The newcomer is left out because its RoomEntered carries the whole player list, itself
    // included. When 3 joins 1 and 2, those two get PlayerEntered and 3 gets all three players at
    // once.
    SendToMembers(room, OutgoingRoomMessage(msg::PlayerEntered{player}), player.joinNumber);
    Send(c, msg::RoomEntered{room.Name(), room.Players().All(), room.MasterJoinNumber(), player.joinNumber, created});
}

void RoomCore::LeaveRoom(Connection& c) {
    ServerRoom& room = *c.room;
    const int joinNumber = std::exchange(c.joinNumber, 0);
    c.room = nullptr;
    // The entry is erased only if it names this connection, so leaving cannot free a nick name
    // that another one holds.
    if (const auto held = nickHolders_.find(c.nickName); held != nickHolders_.end() && held->second == c.id)
        nickHolders_.erase(held);
    c.nickName.clear();
    // By now the connection has no room, so a membership lookup for this user from the chat or
    // voice service finds nothing.
    chat_.MembershipEnded(c.userId);
    voice_.MembershipEnded(c.userId);
    // Removing the player before anything is sent keeps the leaver out of the receivers. The rest
    // hear of the departure first and of the new master second.
    const bool masterChanged = room.Remove(joinNumber);
    ListChanged(c);
    SendToMembers(room, OutgoingRoomMessage(msg::PlayerLeft{joinNumber}));
    if (masterChanged) SendToMembers(room, OutgoingRoomMessage(msg::MasterSwitched{room.MasterJoinNumber()}));
    // Must stay last, since it destroys the room that the reference above points to.
    if (room.IsEmpty())
        std::erase_if(c.universe->rooms, [&](const std::unique_ptr<ServerRoom>& r) { return r.get() == &room; });
}

// Null means the request was refused and logged; the client is not told. Callers must stop on
// null.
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

// Matches the exact name and also finds rooms hidden from the lobby list, which can therefore
// still be joined by name. Names stay unique within a universe because Create runs only when this
// returned null.
ServerRoom* RoomCore::FindRoom(Universe& universe, const std::string& name) {
    for (const auto& room : universe.rooms)
        if (room->Name() == name) return room.get();
    return nullptr;
}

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
    // The flag only says that something may have changed. A change to a hidden room, for instance,
    // gives an equal list, and nothing is sent.
    if (list == universe.publishedList) return;
    SetPublishedList(universe, std::move(list));
    for (const OutgoingRoomMessage& message : universe.publishedMessages)
        for (ConnectionId id : universe.lobby) connections_.at(id).deliver(message);
}

void RoomCore::SetPublishedList(Universe& universe, std::vector<RoomListing> list) {
    // The messages are built before the list is moved away; the other way round they would carry
    // an empty list.
    universe.publishedMessages = RoomListMessages(list, maxMessageBytes_);
    universe.publishedList = std::move(list);
}

std::string RoomCore::NewUserId() {
    if (deterministicUserIds_) return "user" + std::to_string(++deterministicUserCount_);
    for (;;) {
        // Sixteen hex digits and the closing zero. The padding keeps the length fixed: 255 becomes
        // 00000000000000ff. An id is compared with those of present connections only.
        char id[17];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(random_()));
        const bool taken = std::any_of(connections_.begin(), connections_.end(),
                                       [&](const auto& entry) { return entry.second.userId == id; });
        if (!taken) return id;
    }
}

}  // namespace net
