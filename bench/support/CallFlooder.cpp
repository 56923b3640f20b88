#include "bench/support/CallFlooder.h"

#include <boost/beast/core/flat_buffer.hpp>

#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/RoomMessageCodec.h"

namespace bench {
namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

namespace {

using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

// Connects `ws`, says hello, and reads until a message starting with `awaited`; false when anything failed.
bool Greet(Stream& ws, uint16_t port, const std::string& awaited) {
    beast::error_code error;
    beast::get_lowest_layer(ws).socket().connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    if (!error) ws.handshake("127.0.0.1:" + std::to_string(port), "/", error);
    if (error) return false;
    ws.text(true);
    ws.write(boost::asio::buffer(net::EncodeRoomMessage(net::msg::Hello{"quiz-load", "1", net::NewDeviceKey()})), error);
    beast::flat_buffer buffer;
    while (!error) {
        ws.read(buffer, error);
        const std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
        if (!error && text.starts_with(awaited)) return true;
        buffer.consume(buffer.size());
    }
    return false;
}

}  // namespace

CallFlooder::CallFlooder(uint16_t port, const std::string& room) : ws_(io_) {
    if (!Greet(ws_, port, R"({"type":"welcome")")) return;
    beast::error_code error;
    ws_.write(boost::asio::buffer(net::EncodeRoomMessage(net::msg::JoinOrCreateRoom{room, {}, room})), error);
    beast::flat_buffer buffer;
    while (!error && !ready_) {
        ws_.read(buffer, error);
        const std::string_view text(static_cast<const char*>(buffer.data().data()), buffer.size());
        ready_ = text.starts_with(R"({"type":"roomEntered")");
        buffer.consume(buffer.size());
    }
}

double CallFlooder::TimeWelcome(uint16_t port) {
    boost::asio::io_context io;
    Stream ws(io);
    const auto start = std::chrono::steady_clock::now();
    if (!Greet(ws, port, R"({"type":"welcome")")) return -1;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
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
