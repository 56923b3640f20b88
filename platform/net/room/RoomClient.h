#pragma once
// The game's side of the room service, one per device. It keeps what the device knows (connected, lobby, room,
// players, master) from the messages it receives and raises the events of RoomEvents. Everything but the link is
// here; a subclass supplies the link (in process to a RoomCore, or over a network) and is polled once per frame on
// the main thread, so no callback runs on another thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/room/PlayerList.h"
#include "platform/net/room/RoomEvents.h"
#include "platform/net/room/RoomMessages.h"
#include "platform/net/room/RoomViewTable.h"

namespace net {

class ChatLink;
class VoiceLink;

// Settings the game sets that change nothing in this service; accepted so the game can keep setting them.
struct RoomClientSettings {
    bool enableLobbyStatistics = false;
    bool automaticallySyncScene = false;
    float keepAliveInBackgroundSeconds = 0;
};

class RoomClient {
public:
    RoomClient();
    virtual ~RoomClient();
    RoomClient(const RoomClient&) = delete;
    RoomClient& operator=(const RoomClient&) = delete;

    RoomEvents events;
    RoomClientSettings settings;

    // Delivers what has arrived since the last poll; once per frame.
    void Poll();
    // Hands every queued message to the transport before it returns.
    virtual void Flush() = 0;

    // Connection. Connect is asynchronous ("connected to matchmaking" follows); there is no automatic reconnect.
    // A Hello the service refuses raises "disconnected" with FailedToConnect, its reason logged.
    void Connect(const std::string& appId, const std::string& gameVersion);
    // The device key (DeviceKey.h) the next Connect presents: the stored one on a game device; a fresh random one
    // per client otherwise, so that two clients of one process are two devices.
    void SetDeviceKey(std::string key) { deviceKey_ = std::move(key); }
    void Disconnect();
    bool IsConnected() const { return link_ == Link::Connected; }
    bool InLobby() const { return inLobby_; }
    bool InRoom() const { return room_ == RoomPhase::Inside || room_ == RoomPhase::Leaving; }
    const std::string& UserId() const { return userId_; }

    // The default lobby.
    bool JoinLobby();
    void LeaveLobby();
    const std::vector<RoomListing>& RoomList() const { return roomList_; }  // empty outside the lobby

    // Room requests answer at once whether they were accepted; the outcome follows as an event.
    bool CreateRoom(const std::string& name, const RoomOptions& options = {});
    bool JoinRoom(const std::string& name);
    bool JoinOrCreateRoom(const std::string& name, const RoomOptions& options = {});
    // A leave always removes the player at once; staying inactive is accepted and changes nothing.
    void LeaveRoom(bool becomeInactive = true);
    // Master only, checked by the service.
    void SetRoomOpen(bool open);
    void SetCustomProperties(const RoomProperties& properties);
    void SetPropertiesListedInLobby(const std::vector<std::string>& keys);
    bool SetMasterClient(int joinNumber);

    // Players. The nick name travels with the next join.
    void SetNickName(std::string nickName) { nickName_ = std::move(nickName); }
    const std::string& NickName() const { return nickName_; }
    Player LocalPlayer() const;                        // join number 0 outside a room
    const std::vector<Player>& Players() const { return players_.All(); }  // ascending, empty outside a room
    const Player* MasterClient() const;                // null outside a room
    bool IsMasterClient() const;
    std::optional<Player> NextPlayer() const;          // the one after the master, wrapping; none when alone

    // Remote calls. A call outside a room is dropped and logged.
    void SendRpc(int viewId, const std::string& method, RpcTarget target, RpcArgs args);
    const std::shared_ptr<RoomViewTable>& Views() const { return views_; }

    // A new link to the voice service beside this one (its tokens come from this connection).
    virtual std::unique_ptr<VoiceLink> NewVoiceLink() = 0;

    // Text chat beside this service: a new link to its chat service, and the short-lived token that proves this
    // connection to it. ChatTokensReceived() grows when an asked-for token arrives; false when not connected.
    virtual std::unique_ptr<ChatLink> NewChatLink() = 0;
    bool RequestChatToken();
    const std::string& ChatToken() const { return chatToken_; }
    uint64_t ChatTokensReceived() const { return chatTokensReceived_; }

    // Voice beside this service: a short-lived, single-use token for its voice link, to log in ("login", with the
    // display name) or to join a channel ("connect", with the channel). VoiceTokensReceived() grows when an
    // asked-for token or its refusal arrives; false when not connected.
    bool RequestVoiceToken(const std::string& purpose, const std::string& displayName, const std::string& channel);
    const msg::VoiceToken& LastVoiceToken() const { return voiceToken_; }
    uint64_t VoiceTokensReceived() const { return voiceTokensReceived_; }

    // This device's own IPv4 address on its link to the room service ("" when it has none): the address other
    // devices of the room reach it at.
    virtual std::string LocalAddress() const { return {}; }

protected:
    // Starts the link; Hello is the first message transmitted on it.
    virtual void OpenLink() = 0;
    virtual void Transmit(const msg::ClientMessage& message) = 0;
    virtual void CloseLink() = 0;
    // Hands every message received since the last poll to Handle.
    virtual void PollLink() = 0;
    // An in-process service can refuse a room request inside the call.
    virtual bool RefusesRoomRequestsAtOnce() const { return false; }

    void Handle(const msg::ServerMessage& message);

private:
    enum class Link { Closed, Connecting, Connected };
    enum class RoomPhase { None, Entering, Inside, Leaving };

    bool RequestRoom(const msg::ClientMessage& request);
    bool InsideRoom(const char* operation) const;
    void ForgetRoom();
    void Reset();

    void On(const msg::Welcome& m);
    void On(const msg::HelloRefused& m);
    void On(const msg::LobbyJoined& m);
    void On(const msg::RoomListPart& m);
    void On(const msg::RoomListUpdate& m);
    void On(const msg::RoomEntered& m);
    void On(const msg::RoomRequestFailed& m);
    void On(const msg::PlayerEntered& m);
    void On(const msg::PlayerLeft& m);
    void On(const msg::MasterSwitched& m);
    void On(const msg::RoomLeft& m);
    void On(const msg::RpcRelayed& m);
    void On(const msg::Disconnected& m);
    void On(const msg::ChatToken& m);
    void On(const msg::VoiceToken& m);

    Link link_ = Link::Closed;
    bool inLobby_ = false;
    RoomPhase room_ = RoomPhase::None;
    std::string userId_;
    std::string nickName_;
    std::string deviceKey_;
    std::vector<RoomListing> roomList_;
    std::vector<RoomListing> roomListParts_;  // the parts of a list whose closing update has not come yet
    PlayerList players_;
    int masterJoinNumber_ = 0;
    int localJoinNumber_ = 0;
    std::vector<std::function<void()>> raiseAtNextPoll_;  // events of local actions, raised asynchronously
    std::shared_ptr<RoomViewTable> views_;
    std::string chatToken_;
    uint64_t chatTokensReceived_ = 0;
    msg::VoiceToken voiceToken_;
    uint64_t voiceTokensReceived_ = 0;
};

}  // namespace net
