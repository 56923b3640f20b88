#include "bench/support/ChatLoadPeer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <cstdlib>

#include "platform/net/ChatMessageCodec.h"

namespace bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

void ChatLoadPeer::Connect(uint16_t port, std::string nickName, std::string channel, std::string token) {
    asio::post(ws_.get_executor(), [this, port, nickName, channel, token] {
        nickName_ = nickName;
        channel_ = channel;
        Open(port, token);
    });
}

void ChatLoadPeer::Open(uint16_t port, const std::string& token) {
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port);
    beast::get_lowest_layer(ws_).async_connect(server, [this, port, token](beast::error_code error) {
        if (error) return Fail();
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), error);
        ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [this, token](beast::error_code error) {
            if (error) return Fail();
            ws_.text(true);
            Read();
            Send(net::msg::ChatConnect{"quiz-load", "1", nickName_, token});
        });
    });
}

void ChatLoadPeer::Publish() {
    asio::post(ws_.get_executor(), [this] {
        if (failed_) return;
        std::string line = std::to_string(Clock::now().time_since_epoch().count()) + " ";
        line.resize(48, 'x');
        Send(net::msg::ChatPublish{channel_, line});
    });
}

void ChatLoadPeer::Close() {
    asio::post(ws_.get_executor(), [this] {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    });
}

void ChatLoadPeer::Send(const net::msg::ChatClientMessage& message) {
    outbox_.push_back(net::EncodeChatMessage(message));
    WriteNext();
}

void ChatLoadPeer::WriteNext() {
    if (writing_ || outbox_.empty() || failed_) return;
    writing_ = true;
    ws_.async_write(asio::buffer(outbox_.front()), [this](beast::error_code error, size_t) {
        writing_ = false;
        outbox_.pop_front();
        if (!error) WriteNext();
    });
}

void ChatLoadPeer::Read() {
    ws_.async_read(buffer_, [this](beast::error_code error, size_t) {
        if (error) return Fail();
        const Clock::time_point arrived = Clock::now();
        const std::string text = beast::buffers_to_string(buffer_.data());
        buffer_.consume(buffer_.size());
        OnMessage(text, arrived);
        Read();
    });
}

void ChatLoadPeer::OnMessage(const std::string& text, Clock::time_point arrived) {
    std::string error;
    const auto message = net::DecodeChatServerMessage(text, error);
    if (!message) return;
    if (std::holds_alternative<net::msg::ChatConnected>(*message)) {
        Send(net::msg::ChatSubscribe{{channel_}});
    } else if (std::holds_alternative<net::msg::ChatSubscribed>(*message)) {
        ++tally_.ready;
    } else if (std::holds_alternative<net::msg::ChatDisconnected>(*message)) {
        Fail();
    } else if (const auto* lines = std::get_if<net::msg::ChatMessages>(&*message)) {
        if (!tally_.measuring) return;
        for (size_t i = 0; i < lines->messages.size(); ++i) {
            if (lines->senders[i] == nickName_) continue;
            const Clock::time_point sent{Clock::duration{std::atoll(lines->messages[i].c_str())}};
            tally_.latenciesUs.push_back(std::chrono::duration<double, std::micro>(arrived - sent).count());
        }
    }
}

void ChatLoadPeer::Fail() {
    if (failed_) return;
    failed_ = true;
    ++tally_.failed;
}

}  // namespace bench
