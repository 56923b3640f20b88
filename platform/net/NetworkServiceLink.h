#pragma once
// A link of a service beside the room connection (text chat or voice) to quiz-server over a ServiceSocket. The
// end of the socket comes as the service's own goodbye message with the reason. `Traits` gives the link type, the
// name in the log, the codec and the goodbye.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/net/websocket/ServiceSocket.h"

namespace net {

template <class Traits>
class NetworkServiceLink : public Traits::Link {
public:
    using Settings = ServiceSocket::Settings;
    using ClientMessage = typename Traits::Link::ClientMessage;
    using ServerMessage = typename Traits::Link::ServerMessage;

    explicit NetworkServiceLink(Settings settings)
        : socket_(std::move(settings), Traits::kService, Traits::IsServiceText,
                  {.text = [this](std::string_view text) { Received(text); },
                   .ended = [this](const std::string& reason) { inbox_.push_back(Traits::Goodbye(reason)); }}) {}

    void Open() override { socket_.Open(); }
    void Transmit(const ClientMessage& message) override { socket_.Send(Traits::Encode(message)); }
    void Close() override {
        inbox_.clear();
        socket_.Close();
    }
    std::vector<ServerMessage> Poll() override {
        socket_.Poll();
        return std::exchange(inbox_, {});
    }

private:
    void Received(std::string_view text) {
        std::string error;
        if (std::optional<ServerMessage> message = Traits::Decode(text, error, socket_.MaxMessageBytes()))
            inbox_.push_back(std::move(*message));
        else
            engine::Log::Warning(Traits::kService, ": a malformed message from the server was dropped: ", error);
    }

    ServiceSocket socket_;
    std::vector<ServerMessage> inbox_;
};

}  // namespace net
