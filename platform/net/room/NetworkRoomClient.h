#pragma once
// A room client linked to quiz-server over a WebSocket. Connect starts the link in the background; the client is
// polled once per frame on the main thread, where its io_context runs whatever is ready and the messages that
// arrived are handled. A link that cannot be made raises "disconnected" with FailedToConnect; the server's goodbye
// carries its cause (closed by server, server timeout), and a link lost without one, or a server unheard for the
// timeout, gives ClientTimeout.
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/net/room/RoomClient.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace boost::asio {
class io_context;
}

namespace net {

class WebSocketChannel;
struct WebSocketEnd;

class NetworkRoomClient : public RoomClient {
public:
    struct Settings {
        std::string server;  // HOST:PORT
        size_t maxMessageBytes = kMaxRoomMessageBytes;
        std::chrono::milliseconds timeout{10000};
    };

    explicit NetworkRoomClient(Settings settings);
    ~NetworkRoomClient() override;

    void Flush() override;
    // A chat link to the same server, with the same settings.
    std::unique_ptr<ChatLink> NewChatLink() override;
    // A voice link to the same server, with the same settings.
    std::unique_ptr<VoiceLink> NewVoiceLink() override;
    // The local end of the socket to the server.
    std::string LocalAddress() const override;

    // Switch for tests: the socket closes at once without a goodbye, as when the device is killed.
    void DropLink();

protected:
    void OpenLink() override;
    void Transmit(const msg::ClientMessage& message) override;
    void CloseLink() override;
    void PollLink() override;

private:
    void Received(std::string_view text);
    void Lost(DisconnectCause cause, const std::string& reason);
    void RunReadyHandlers();

    Settings settings_;
    std::unique_ptr<boost::asio::io_context> io_;
    std::shared_ptr<WebSocketChannel> channel_;
    std::deque<msg::ServerMessage> inbox_;
    uint64_t linkGeneration_ = 0;  // changes when the link opens or closes, ending a poll of the old one
};

// The device's room client for the build setting room.server: nothing when it is empty (the in-process service
// stays), else a network client of that server.
std::unique_ptr<RoomClient> MakeRoomClientFor(const std::string& serverSetting);

}  // namespace net
