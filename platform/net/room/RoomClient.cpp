/*
 * Tracks two states, the link (closed, connecting, connected) and the room (none, entering,
 * inside, leaving). Requests check them and go out through the subclass's Transmit. Answers come
 * back through Handle, whose On overloads update the state before they raise events. Poll drives
 * this: first the events the client queued itself, then PollLink. Entering and leaving a room are
 * only begun by a request; the server's answer completes them.
 */
#include "platform/net/room/RoomClient.h"

#include "platform/engine/Log.h"
#include "platform/net/room/DeviceKey.h"

namespace net {

RoomClient::RoomClient() : deviceKey_(NewDeviceKey()), views_(std::make_shared<RoomViewTable>(*this)) {}

// The table is shared and can outlive this client, which it was built with a reference to.
RoomClient::~RoomClient() { views_->ForgetClient(); }

void RoomClient::Poll() {
    // Taken out first, so an event queued by a listener waits for the next poll and does not
    // change the list being walked.
    auto pending = std::exchange(raiseAtNextPoll_, {});
    for (auto& raise : pending) raise();
    PollLink();
}

void RoomClient::Connect(const std::string& appId, const std::string& gameVersion) {
    if (link_ == Link::Connected) {
        raiseAtNextPoll_.push_back([this] {
            // Checked again because the link may have closed between the call and the poll.
            if (IsConnected()) events.connectedToMaster.Raise();
        });
        return;
    }
    if (link_ == Link::Connecting) return;
    link_ = Link::Connecting;
    OpenLink();
    // Hello follows OpenLink directly, so it is the first message on a new link.
    Transmit(msg::Hello{appId, gameVersion, deviceKey_});
}

void RoomClient::Disconnect() {
    if (link_ == Link::Closed) return;
    CloseLink();
    Reset();
    // State is cleared at once, but the event waits for the next poll, so listeners do not run
    // inside the caller's Disconnect.
    raiseAtNextPoll_.push_back([this] { events.disconnected.Raise(DisconnectCause::ByClient); });
}

bool RoomClient::JoinLobby() {
    // Entering and leaving count as being in a room here, so the lobby must wait until a leave is
    // confirmed.
    if (!IsConnected() || room_ != RoomPhase::None) {
        engine::Log::Warning("Room client: the lobby cannot be joined ", IsConnected() ? "from a room" : "while disconnected");
        return false;
    }
    Transmit(msg::JoinLobby{});
    return true;
}

void RoomClient::LeaveLobby() {
    if (!inLobby_) return;
    // Takes effect without waiting for the server: list messages still on their way are ignored
    // because inLobby_ is already false.
    inLobby_ = false;
    roomList_.clear();
    roomListParts_.clear();
    Transmit(msg::LeaveLobby{});
}

bool RoomClient::CreateRoom(const std::string& name, const RoomOptions& options) {
    return RequestRoom(msg::CreateRoom{name, options, nickName_});
}

bool RoomClient::JoinRoom(const std::string& name) { return RequestRoom(msg::JoinRoom{name, nickName_}); }

bool RoomClient::JoinOrCreateRoom(const std::string& name, const RoomOptions& options) {
    return RequestRoom(msg::JoinOrCreateRoom{name, options, nickName_});
}

void RoomClient::LeaveRoom(bool) {
    if (room_ != RoomPhase::Inside) return;
    // The players and join numbers stay until RoomLeft arrives; a second call in between does
    // nothing.
    room_ = RoomPhase::Leaving;
    Transmit(msg::LeaveRoom{});
}

void RoomClient::SetRoomOpen(bool open) {
    if (InsideRoom("opening or closing the room")) Transmit(msg::SetRoomOpen{open});
}

void RoomClient::SetCustomProperties(const RoomProperties& properties) {
    if (InsideRoom("setting room properties")) Transmit(msg::SetRoomProperties{properties});
}

void RoomClient::SetPropertiesListedInLobby(const std::vector<std::string>& keys) {
    if (InsideRoom("setting the lobby-listed keys")) Transmit(msg::SetLobbyListedKeys{keys});
}

bool RoomClient::SetMasterClient(int joinNumber) {
    if (!InsideRoom("handing the master over")) return false;
    Transmit(msg::HandOverMaster{joinNumber});
    return true;
}

Player RoomClient::LocalPlayer() const {
    if (const Player* local = players_.Find(localJoinNumber_)) return *local;
    // Join number 0 stands for a player outside any room, matching what ForgetRoom sets.
    return Player{0, userId_, nickName_};
}

const Player* RoomClient::MasterClient() const { return players_.Find(masterJoinNumber_); }

// The InRoom test matters: outside a room both numbers are 0 and would compare equal.
bool RoomClient::IsMasterClient() const { return InRoom() && masterJoinNumber_ == localJoinNumber_; }

std::optional<Player> RoomClient::NextPlayer() const {
    // Counted from the master, not from the local player: with members 1, 2 and 4 and master 2,
    // this is 4.
    if (const Player* next = players_.NextAfter(masterJoinNumber_)) return *next;
    return std::nullopt;
}

void RoomClient::SendRpc(int viewId, const std::string& method, RpcTarget target, RpcArgs args) {
    if (room_ != RoomPhase::Inside) {
        engine::Log::Warning("Room call '", method, "' on view ", viewId, " sent outside a room dropped");
        return;
    }
    // A master calling the master needs no server: the call runs here and is not sent. For All it
    // is sent and also run here; for other targets it is only sent.
    const bool toMasterHere = target == RpcTarget::MasterClient && IsMasterClient();
    // Out first, so calls sent from inside the local run follow this one on every other device too.
    if (!toMasterHere) Transmit(msg::SendRpc{viewId, method, args, target});
    if (toMasterHere || target == RpcTarget::All)
        views_->Dispatch(RpcCall{viewId, method, std::move(args), localJoinNumber_});
}

bool RoomClient::RequestChatToken() {
    if (!IsConnected()) return false;
    Transmit(msg::RequestChatToken{});
    return true;
}

bool RoomClient::RequestVoiceToken(const std::string& purpose, const std::string& displayName,
                                   const std::string& channel) {
    if (!IsConnected()) return false;
    Transmit(msg::RequestVoiceToken{purpose, displayName, channel});
    return true;
}

void RoomClient::Handle(const msg::ServerMessage& message) {
    // The type held by the message picks the On overload, so a new message type needs one of its
    // own.
    std::visit([this](const auto& m) { On(m); }, message);
}

bool RoomClient::RequestRoom(const msg::ClientMessage& request) {
    // One room request at a time. False means nothing was sent and no event will follow; after
    // true, the answer arrives as an event.
    if (!IsConnected() || room_ != RoomPhase::None || RefusesRoomRequestsAtOnce()) return false;
    // Set before sending, so the phase is already right if an answer is produced during Transmit.
    room_ = RoomPhase::Entering;
    Transmit(request);
    return true;
}

bool RoomClient::InsideRoom(const char* operation) const {
    if (room_ == RoomPhase::Inside) return true;
    engine::Log::Warning("Room client: ", operation, " outside a room ignored");
    return false;
}

void RoomClient::ForgetRoom() {
    room_ = RoomPhase::None;
    players_.Clear();
    masterJoinNumber_ = 0;
    localJoinNumber_ = 0;
}

// Forgets what belonged to the connection. The nick name, the device key and the last tokens are
// left as they were.
void RoomClient::Reset() {
    link_ = Link::Closed;
    inLobby_ = false;
    userId_.clear();
    roomList_.clear();
    roomListParts_.clear();
    ForgetRoom();
}

void RoomClient::On(const msg::Welcome& m) {
    link_ = Link::Connected;
    userId_ = m.userId;
    events.connectedToMaster.Raise();
}

void RoomClient::On(const msg::HelloRefused& m) {
    engine::Log::Warning("Room client: the room service refused the connection: ", m.reason);
    CloseLink();
    // Reset comes before the event so that a listener may call Connect at once; the other way
    // round, it would wipe the new link's state.
    Reset();
    events.disconnected.Raise(DisconnectCause::FailedToConnect);
}

void RoomClient::On(const msg::LobbyJoined&) {
    inLobby_ = true;
    events.joinedLobby.Raise();
}

void RoomClient::On(const msg::RoomListPart& m) {
    // Parts only gather here; nothing is shown until the closing RoomListUpdate arrives.
    if (inLobby_) roomListParts_.insert(roomListParts_.end(), m.rooms.begin(), m.rooms.end());
}

void RoomClient::On(const msg::RoomListUpdate& m) {
    if (!inLobby_) return;
    // The update carries the last rooms and replaces the whole list: parts of 50 and 50 and an
    // update of 20 give 120 rooms.
    std::vector<RoomListing> rooms = std::exchange(roomListParts_, {});
    rooms.insert(rooms.end(), m.rooms.begin(), m.rooms.end());
    roomList_ = rooms;  // a listener may leave the lobby: it is raised with a list of its own
    events.roomListUpdate.Raise(rooms);
}

void RoomClient::On(const msg::RoomEntered& m) {
    room_ = RoomPhase::Inside;
    inLobby_ = false;  // the room list belongs to the lobby
    roomList_.clear();
    roomListParts_.clear();
    // Members and both join numbers are in place before the events, so listeners can already ask
    // who is master.
    players_ = PlayerList(m.players);
    masterJoinNumber_ = m.masterJoinNumber;
    localJoinNumber_ = m.localJoinNumber;
    if (m.created) events.createdRoom.Raise();
    events.joinedRoom.Raise();
}

void RoomClient::On(const msg::RoomRequestFailed& m) {
    // Back to no room before the event, so a listener can try another room straight away.
    room_ = RoomPhase::None;
    (m.creating ? events.createRoomFailed : events.joinRoomFailed).Raise(m.code, m.message);
}

void RoomClient::On(const msg::PlayerEntered& m) {
    players_.Add(m.player);
    events.playerEntered.Raise(m.player);
}

void RoomClient::On(const msg::PlayerLeft& m) {
    // A join number that is not in the list raises nothing.
    if (const std::optional<Player> left = players_.Remove(m.joinNumber)) events.playerLeft.Raise(*left);
}

void RoomClient::On(const msg::MasterSwitched& m) {
    masterJoinNumber_ = m.joinNumber;
    // The listener gets a copy, since the pointer into the list would not survive a change made
    // while the event runs. If the new master is not listed, the number is still stored but no
    // event is raised.
    if (const Player* master = players_.Find(m.joinNumber)) events.masterSwitched.Raise(Player(*master));
}

void RoomClient::On(const msg::RoomLeft&) {
    ForgetRoom();
    events.leftRoom.Raise();
    // Out of the room, the client can ask for a lobby or room again, as after Welcome. The check
    // covers a leftRoom listener that disconnected.
    if (IsConnected()) events.connectedToMaster.Raise();
}

void RoomClient::On(const msg::RpcRelayed& m) {
    if (InRoom()) views_->Dispatch(m.call);
}

void RoomClient::On(const msg::Disconnected& m) {
    // Closing also ends the poll in progress, so later messages of the same batch are not handled.
    CloseLink();
    Reset();
    events.disconnected.Raise(m.cause);
}

void RoomClient::On(const msg::ChatToken& m) {
    chatToken_ = m.token;
    // The count rises even when the new token equals the old one, so each arrival can be told
    // apart.
    ++chatTokensReceived_;
}

void RoomClient::On(const msg::VoiceToken& m) {
    voiceToken_ = m;
    ++voiceTokensReceived_;
}

}  // namespace net
