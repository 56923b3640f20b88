#include "platform/net/websocket/ServiceSocket.h"

#include "platform/engine/Log.h"
#include "platform/net/NetworkAddress.h"
#include "platform/net/websocket/WebSocketChannel.h"

namespace net {

ServiceSocket::ServiceSocket(Settings settings, const char* service, bool (*isServiceText)(std::string_view),
                             Callbacks callbacks)
    : settings_(std::move(settings)),
      service_(service),
      isServiceText_(isServiceText),
      callbacks_(std::move(callbacks)),
      io_(std::make_unique<boost::asio::io_context>()) {}

ServiceSocket::~ServiceSocket() {
    Close();
    io_->restart();
    io_->poll();  // the close frame goes out before the socket does
}

void ServiceSocket::Open() {
    Close();
    const std::optional<NetworkAddress> address = NetworkAddress::Parse(settings_.server);
    if (!address) return Lost("the server '" + settings_.server + "' is not HOST:PORT");
    const WebSocketSettings limits{.maxMessageBytes = settings_.maxMessageBytes, .silenceLimit = settings_.timeout};
    channel_ = std::make_shared<WebSocketChannel>(*io_, limits);
    channel_->SetCallbacks({
        .message = [this](std::string_view text) { Received(text); },
        .silent = [this] { Lost("nothing heard from the server"); },
        .ended = [this](const WebSocketEnd& end) { Lost(end.reason); },
    });
    channel_->Connect(*address, [this](const std::string& failure) {
        if (!failure.empty()) Lost("cannot reach " + settings_.server + ": " + failure);
    });
}

void ServiceSocket::Send(std::string text) {
    if (channel_) channel_->Send(std::move(text));
}

void ServiceSocket::Close() {
    if (!channel_) return;
    channel_->Detach();
    channel_->Close({boost::beast::websocket::close_code::normal});
    channel_.reset();
}

void ServiceSocket::Poll() {
    io_->restart();
    io_->poll();
}

void ServiceSocket::Received(std::string_view text) {
    // The one room message a service link gets: the server's goodbye when it stops. The client then closes the
    // link as it does after the service's own goodbye, answering the server's close.
    if (!isServiceText_(text)) {
        std::string error;
        const std::optional<msg::ServerMessage> room = DecodeServerMessage(text, error, settings_.maxMessageBytes);
        if (const auto* goodbye = room ? std::get_if<msg::Disconnected>(&*room) : nullptr) {
            callbacks_.ended("the server said goodbye: " + std::string(ToString(goodbye->cause)));
            return;
        }
    }
    callbacks_.text(text);
}

void ServiceSocket::Lost(const std::string& reason) {
    engine::Log::Warning(service_, ": link to ", settings_.server, " lost: ", reason);
    if (channel_) {
        channel_->Detach();
        channel_->Abort();
    }
    callbacks_.ended(reason);
}

}  // namespace net
