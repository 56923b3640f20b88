// A room member that does not play, for end-to-end sessions: it speaks the room protocol itself, enters the first
// room the lobby lists as "Intruder" and sends the session's calls that only playing devices should send. On entry
// (before the game starts) it sends "StartBonusGameForAllUsers" and "GameOver"; when the master's question order
// passes by (the game has started) it sends "GameOver" again. Prints a line per step to stdout; SIGINT or SIGTERM
// stop it.
//   room-intruder HOST:PORT
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <iostream>

#include "platform/net/DeviceKey.h"
#include "platform/net/NetworkAddress.h"
#include "platform/net/RoomMessageCodec.h"
#include "platform/net/WebSocketChannel.h"

namespace {

constexpr int kGameView = 1;  // the view of the session's game manager on every device

class Intruder {
public:
    explicit Intruder(boost::asio::io_context& io)
        : channel_(std::make_shared<net::WebSocketChannel>(io, net::WebSocketSettings{})) {}

    void Start(const net::NetworkAddress& server) {
        channel_->SetCallbacks({.message = [this](std::string_view text) { OnMessage(text); },
                                .silent = {},
                                .ended = [](const net::WebSocketEnd& end) {
                                    std::cout << "ended: " << end.reason << std::endl;
                                }});
        channel_->Connect(server, [this](const std::string& failure) {
            if (!failure.empty()) return void(std::cout << "failed: " << failure << std::endl);
            Send(net::msg::Hello{"quillora", "1", net::NewDeviceKey()});
            Send(net::msg::JoinLobby{});
        });
    }

private:
    void OnMessage(std::string_view text) {
        std::string error;
        const auto message = net::DecodeServerMessage(text, error);
        if (!message) return void(std::cout << "unreadable message: " << error << std::endl);
        const auto* list = std::get_if<net::msg::RoomListUpdate>(&*message);
        if (list && !list->rooms.empty() && !joining_) {
            joining_ = true;
            Send(net::msg::JoinRoom{list->rooms.front().name, "Intruder"});
        } else if (const auto* entered = std::get_if<net::msg::RoomEntered>(&*message)) {
            std::cout << "entered room " << entered->name << " as player " << entered->localJoinNumber << std::endl;
            Call("StartBonusGameForAllUsers", {});
            Call("GameOver", net::MakeRpcArgs(std::string()));
            std::cout << "sent the wheel start and a game-over before the game" << std::endl;
        } else if (const auto* relayed = std::get_if<net::msg::RpcRelayed>(&*message);
                   relayed && relayed->call.method == "ReceiveListOfFirst") {
            Call("GameOver", net::MakeRpcArgs(std::string()));
            std::cout << "sent a game-over during the game" << std::endl;
        }
    }
    void Call(const std::string& method, net::RpcArgs args) {
        Send(net::msg::SendRpc{kGameView, method, std::move(args), net::RpcTarget::Others});
    }
    void Send(const net::msg::ClientMessage& message) { channel_->Send(net::EncodeRoomMessage(message)); }

    std::shared_ptr<net::WebSocketChannel> channel_;
    bool joining_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const auto server = argc == 2 ? net::NetworkAddress::Parse(argv[1]) : std::nullopt;
    if (!server) {
        std::cerr << "usage: room-intruder HOST:PORT\n";
        return 2;
    }
    boost::asio::io_context io;
    Intruder intruder(io);
    intruder.Start(*server);
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}
