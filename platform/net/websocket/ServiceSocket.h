#pragma once
// The WebSocket of a service link beside the room connection (text chat or voice): its own connection to the room
// server's address, run on its own io_context each time it is polled (on the main thread). Texts of the service
// go to `text`; the server's goodbye (a room message), a link that cannot be made, is lost, or goes silent for
// the timeout go to `ended` with the reason.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/room/NetworkRoomClient.h"

namespace net {

class WebSocketChannel;

class ServiceSocket {
public:
    using Settings = NetworkRoomClient::Settings;  // the room client's: the same server, limits and timeout
    struct Callbacks {
        std::function<void(std::string_view text)> text;
        std::function<void(const std::string& reason)> ended;
    };

    // `service` names the link in the log ("Chat client"); `isServiceText` tells its texts from room texts.
    ServiceSocket(Settings settings, const char* service, bool (*isServiceText)(std::string_view), Callbacks callbacks);
    ~ServiceSocket();
    ServiceSocket(const ServiceSocket&) = delete;
    ServiceSocket& operator=(const ServiceSocket&) = delete;

    void Open();
    void Send(std::string text);
    void Close();
    void Poll();
    size_t MaxMessageBytes() const { return settings_.maxMessageBytes; }
    const char* Service() const { return service_; }

private:
    void Received(std::string_view text);
    void Lost(const std::string& reason);

    Settings settings_;
    const char* service_;
    bool (*isServiceText_)(std::string_view);
    Callbacks callbacks_;
    std::unique_ptr<boost::asio::io_context> io_;
    std::shared_ptr<WebSocketChannel> channel_;
};

}  // namespace net
