#pragma once
// A chat link to quiz-server: its own WebSocket to the room server's address, run on its own io_context each time
// it is polled (on the main thread). The server's goodbye comes as ChatDisconnected; a link that cannot be made,
// is lost, or goes silent for the timeout adds one with the reason.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ChatLink.h"
#include "platform/net/NetworkRoomClient.h"

namespace net {

class WebSocketChannel;

class NetworkChatLink : public ChatLink {
public:
    // The room client's: the same server, limits and timeout.
    using Settings = NetworkRoomClient::Settings;

    explicit NetworkChatLink(Settings settings);
    ~NetworkChatLink() override;

    void Open() override;
    void Transmit(const msg::ChatClientMessage& message) override;
    void Close() override;
    std::vector<msg::ChatServerMessage> Poll() override;

private:
    void Received(std::string_view text);
    void Lost(const std::string& reason);

    Settings settings_;
    std::unique_ptr<boost::asio::io_context> io_;
    std::shared_ptr<WebSocketChannel> channel_;
    std::vector<msg::ChatServerMessage> inbox_;
};

}  // namespace net
