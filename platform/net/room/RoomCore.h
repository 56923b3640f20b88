#pragma once
// The room service's server logic, free of any transport. A transport opens a connection with the function that
// carries messages to its client, hands over every message from that client, and closes the connection when the
// link goes. An application id plus a game version partition everything: each pair is a universe with its own
// lobby and rooms, kept while a connection is in it. Messages are handled one at a time, in the order they arrive,
// so the members of a room see one order of its events and calls. A message for several receivers is built once
// and handed to each of them.
// What a client names is bounded: ids at Hello (refused beyond), room and nick names at every room request
// (refused beyond). A nick name is held by one device at a time across the whole service: a room request under a
// nick that a connection of another device holds in a room is refused; one from the same device (the same device
// key in its Hello) takes it over, and the older connection is dropped as a link that is gone.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/net/room/OutgoingRoomMessage.h"
#include "platform/net/room/RelayedCallCodec.h"
#include "platform/net/chat/ChatCore.h"
#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/room/RoomMessages.h"
#include "platform/net/room/ServerRoom.h"
#include "platform/net/voice/VoiceCore.h"

namespace net {

// Switch for tests: how room requests (create, join, join-or-create) are refused.
struct RoomRefusal {
    bool atOnce = false;  // the client's request call itself returns false (in-process clients only)
    FailureCode code = FailureCode::Other;
    std::string message = "refused by the room service";
};

class RoomCore {
public:
    using Deliver = std::function<void(const OutgoingRoomMessage&)>;

    static constexpr size_t kMaxIdBytes = 64;           // the application id and the game version
    static constexpr size_t kMaxRoomNameLength = 128;   // code points
    static constexpr size_t kMaxNickNameLength = 64;    // code points, once control characters are taken out

    RoomCore();

    // The longest message a client takes: a room list longer than that goes in parts (RoomListMessages.h).
    void LimitMessageBytes(size_t bytes) { maxMessageBytes_ = bytes; }

    ConnectionId Open(Deliver deliver);
    void Receive(ConnectionId connection, const msg::ClientMessage& message);
    // A remote call whose arguments stay text, as a network transport reads it: relayed as a SendRpc would be.
    void Receive(ConnectionId connection, const CallToRelay& call);
    // The link went (the client left or was lost): the player leaves its room. Unknown connections are ignored.
    void Close(ConnectionId connection);

    // Switches for tests.
    void UseDeterministicUserIds();  // "user1", "user2", ... from now on
    void RefuseRoomRequests(std::optional<RoomRefusal> refusal) { refusal_ = std::move(refusal); }
    bool RefusesRoomRequestsAtOnce() const { return refusal_ && refusal_->atOnce; }
    // Sends the cause to the user's client and drops its connection; false when no connection has this user id.
    bool DisconnectUser(const std::string& userId, DisconnectCause cause);

    // The text-chat service beside this core: it checks chat identities against the rooms here.
    ChatCore& Chat() { return chat_; }
    // The voice service beside this core, likewise.
    VoiceCore& Voice() { return voice_; }
    struct Membership {
        std::string nickName;
        std::string roomName;
        const ServerRoom* room = nullptr;
    };
    // The room of the live connection with this user id, nothing when it is in none.
    std::optional<Membership> MembershipOf(const std::string& userId) const;
    // Application id and game version pairs that a connection is in.
    size_t UniverseCount() const { return universes_.size(); }

private:
    using UniverseKey = std::pair<std::string, std::string>;  // application id, game version
    struct Universe {
        UniverseKey key;
        size_t connections = 0;                          // those that said Hello here; none left, it goes
        std::vector<std::unique_ptr<ServerRoom>> rooms;  // in creation order, the order of the room list
        std::set<ConnectionId> lobby;
        std::vector<RoomListing> publishedList;          // the list every lobby member holds
        std::vector<OutgoingRoomMessage> publishedMessages;  // and the messages that carry it
        bool listChanged = false;                        // a listed room changed since the list was published
    };
    struct Connection {
        ConnectionId id = 0;
        Deliver deliver;
        std::string userId;
        std::string deviceKey;         // from Hello; never logged
        Universe* universe = nullptr;  // set by Hello
        ServerRoom* room = nullptr;
        int joinNumber = 0;
        std::string nickName;          // held while in a room
    };
    enum class RoomRequest { Create, Join, JoinOrCreate };

    void On(Connection& c, const msg::Hello& m);
    void On(Connection& c, const msg::JoinLobby& m);
    void On(Connection& c, const msg::LeaveLobby& m);
    void On(Connection& c, const msg::CreateRoom& m);
    void On(Connection& c, const msg::JoinRoom& m);
    void On(Connection& c, const msg::JoinOrCreateRoom& m);
    void On(Connection& c, const msg::LeaveRoom& m);
    void On(Connection& c, const msg::SetRoomOpen& m);
    void On(Connection& c, const msg::SetRoomProperties& m);
    void On(Connection& c, const msg::SetLobbyListedKeys& m);
    void On(Connection& c, const msg::HandOverMaster& m);
    void On(Connection& c, const msg::SendRpc& m);
    void On(Connection& c, const CallToRelay& m);
    template <class Message> void Handle(ConnectionId connection, const Message& message);
    static bool InRoomToCall(const Connection& c, const std::string& method);  // logs a call from outside a room
    void Relay(Connection& c, RpcTarget target, const OutgoingRoomMessage& relayed);
    void On(Connection& c, const msg::RequestChatToken& m);
    void On(Connection& c, const msg::RequestVoiceToken& m);

    static std::string HelloRefusal(const msg::Hello& m);
    void Request(Connection& c, RoomRequest request, const std::string& name, const RoomOptions& options,
                 const std::string& nickName);
    bool AdmitRoomRequest(Connection& c, bool creating);
    // Whether `c` may hold `nickName`: nobody holds it, or an older connection of the same device, which is dropped.
    bool TakeNickName(Connection& c, const std::string& nickName);
    void Fail(Connection& c, bool creating, FailureCode code, std::string message);
    void Create(Connection& c, const std::string& name, const RoomOptions& options, const std::string& nickName);
    void Join(Connection& c, ServerRoom& room, const std::string& nickName);
    void Enter(Connection& c, ServerRoom& room, const std::string& nickName, bool created);
    void LeaveRoom(Connection& c);
    ServerRoom* RoomOfMaster(Connection& c, const char* operation);
    void PropertiesChanged(Connection& c, const char* operation, const std::string& refusal);
    ServerRoom* FindRoom(Universe& universe, const std::string& name);
    void SendToMembers(const ServerRoom& room, const OutgoingRoomMessage& message, int exceptJoinNumber = 0);
    void Send(Connection& c, msg::ServerMessage message) { c.deliver(OutgoingRoomMessage(std::move(message))); }
    static std::vector<RoomListing> ListRooms(const Universe& universe);
    void SetPublishedList(Universe& universe, std::vector<RoomListing> list);
    void PublishRoomList(Universe& universe);
    void ListChanged(Connection& c) { c.universe->listChanged = true; }
    std::string NewUserId();

    // Looked up once per receiver of every relayed call: hashed, as a tree of ten thousand costs a walk each time.
    std::unordered_map<ConnectionId, Connection> connections_;
    std::map<UniverseKey, Universe> universes_;
    std::unordered_map<std::string, ConnectionId> nickHolders_;  // the nick names held in rooms, of every universe
    size_t maxMessageBytes_ = kMaxRoomMessageBytes;
    ConnectionId nextConnection_ = 1;
    std::optional<RoomRefusal> refusal_;
    bool deterministicUserIds_ = false;
    int deterministicUserCount_ = 0;
    std::mt19937_64 random_;
    ChatCore chat_{*this};
    VoiceCore voice_{*this};
};

}  // namespace net
