// A room member that does not play, for end-to-end sessions: it speaks the room protocol itself, enters the first
// room the lobby lists as "Intruder" and sends the session's calls that only playing devices should send. On entry
// (before the game starts) it sends "StartBonusGameForAllUsers" and "GameOver"; when the master's question order
// passes by (the game has started) it sends "GameOver" again. With --guests N it is N quiet members instead,
// "Guest1" to "GuestN", that only enter that room (a full room for a device's player list). Prints a line per step
// to stdout; SIGINT or SIGTERM stop it.
//   room-intruder HOST:PORT [--guests N]
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <charconv>
#include <csignal>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/room/DeviceKey.h"
#include "platform/net/NetworkAddress.h"
#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/websocket/WebSocketChannel.h"

namespace {

constexpr int kGameView = 1;  // the view of the session's game manager on every device

class Intruder {
public:
    // A member named `name`; a quiet one sends no calls.
    Intruder(boost::asio::io_context& io, std::string name, bool quiet)
        : channel_(std::make_shared<net::WebSocketChannel>(io, net::WebSocketSettings{})),
          name_(std::move(name)),
          quiet_(quiet) {}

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
            Send(net::msg::JoinRoom{list->rooms.front().name, name_});
        } else if (const auto* entered = std::get_if<net::msg::RoomEntered>(&*message)) {
            std::cout << "entered room " << entered->name << " as player " << entered->localJoinNumber << std::endl;
            if (quiet_) return;
            Call("StartBonusGameForAllUsers", {});
            Call("GameOver", net::MakeRpcArgs(std::string()));
            std::cout << "sent the wheel start and a game-over before the game" << std::endl;
        } else if (const auto* relayed = std::get_if<net::msg::RpcRelayed>(&*message);
                   !quiet_ && relayed && relayed->call.method == "ReceiveListOfFirst") {
            Call("GameOver", net::MakeRpcArgs(std::string()));
            std::cout << "sent a game-over during the game" << std::endl;
        }
    }
    void Call(const std::string& method, net::RpcArgs args) {
        Send(net::msg::SendRpc{kGameView, method, std::move(args), net::RpcTarget::Others});
    }
    void Send(const net::msg::ClientMessage& message) { channel_->Send(net::EncodeRoomMessage(message)); }

    std::shared_ptr<net::WebSocketChannel> channel_;
    std::string name_;
    bool quiet_;
    bool joining_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    const auto server = argc >= 2 ? net::NetworkAddress::Parse(argv[1]) : std::nullopt;
    int guests = 0;
    const bool guestsGiven = argc == 4 && std::string_view(argv[2]) == "--guests";
    if (guestsGiven) {
        const std::string_view count(argv[3]);
        const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), guests);
        if (error != std::errc() || end != count.data() + count.size() || guests < 1 || guests > 255) guests = 0;
    }
    if (!server || (argc != 2 && guests == 0)) {
        std::cerr << "usage: room-intruder HOST:PORT [--guests 1..255]\n";
        return 2;
    }
    boost::asio::io_context io;
    std::vector<std::unique_ptr<Intruder>> members;
    if (guests == 0) members.push_back(std::make_unique<Intruder>(io, "Intruder", false));
    for (int i = 1; i <= guests; ++i) members.push_back(std::make_unique<Intruder>(io, "Guest" + std::to_string(i), true));
    for (auto& member : members) member->Start(*server);
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}
