#pragma once
// A room client linked in process to a RoomCore: requests reach the core inside the call that makes them, and what
// the core sends waits in an inbox until the client is polled.
#include <deque>
#include <optional>

#include "platform/net/room/RoomClient.h"
#include "platform/net/room/RoomCore.h"

namespace net {

class EmbeddedRoomClient : public RoomClient {
public:
    explicit EmbeddedRoomClient(RoomCore& core) : core_(core) {}
    ~EmbeddedRoomClient() override;

    // Nothing waits: every request is already with the core.
    void Flush() override {}
    std::unique_ptr<ChatLink> NewChatLink() override;
    std::unique_ptr<VoiceLink> NewVoiceLink() override;
    // The service runs in this process: the device reaches itself on loopback.
    std::string LocalAddress() const override { return "127.0.0.1"; }

protected:
    void OpenLink() override;
    void Transmit(const msg::ClientMessage& message) override;
    void CloseLink() override;
    void PollLink() override;
    bool RefusesRoomRequestsAtOnce() const override { return core_.RefusesRoomRequestsAtOnce(); }

private:
    RoomCore& core_;
    std::optional<ConnectionId> connection_;
    std::deque<msg::ServerMessage> inbox_;
    uint64_t linkGeneration_ = 0;  // changes when the link opens or closes, ending a poll of the old one
};

}  // namespace net
