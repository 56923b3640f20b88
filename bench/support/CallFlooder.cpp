#include "bench/support/CallFlooder.h"

#include <boost/beast/core/flat_buffer.hpp>

#include "platform/net/RoomMessageCodec.h"

namespace bench {
namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

CallFlooder::CallFlooder(uint16_t port, const std::string& room) : ws_(io_) {
    beast::error_code error;
    beast::get_lowest_layer(ws_).socket().connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    if (!error) ws_.handshake("127.0.0.1:" + std::to_string(port), "/", error);
    if (error) return;
    ws_.text(true);
    ws_.write(boost::asio::buffer(net::EncodeRoomMessage(net::msg::Hello{"quiz-load", "1"})), error);
    ws_.write(boost::asio::buffer(net::EncodeRoomMessage(net::msg::JoinOrCreateRoom{room, {}, room})), error);
    beast::flat_buffer buffer;
    while (!error && !ready_) {
        ws_.read(buffer, error);
        const std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
        ready_ = text.starts_with(R"({"type":"roomEntered")");
        buffer.consume(buffer.size());
    }
}

CallFlooder::~CallFlooder() {
    if (thread_.joinable()) thread_.join();
}

void CallFlooder::Start(std::chrono::steady_clock::time_point until) {
    thread_ = std::thread([this, until] {
        const std::string call = net::EncodeRoomMessage(net::msg::SendRpc{1, "Flood", {}, net::RpcTarget::Others});
        beast::error_code error;
        while (!error && std::chrono::steady_clock::now() < until) {
            ws_.write(boost::asio::buffer(call), error);
            ++sent_;
        }
        beast::get_lowest_layer(ws_).socket().close(error);
    });
}

}  // namespace bench
