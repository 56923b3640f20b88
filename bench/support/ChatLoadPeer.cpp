#include "bench/support/ChatLoadPeer.h"

#include <boost/asio/ip/tcp.hpp>
#include <cstdlib>

#include "platform/net/ChatMessageCodec.h"

namespace bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t kLineBytes = 48;

void ChatLoadPeer::Connect(uint16_t port, std::string nickName, std::string channel, const std::string& token) {
    nickName_ = std::move(nickName);
    channel_ = std::move(channel);
    const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port);
    beast::get_lowest_layer(ws_).async_connect(server, [this, port, token](beast::error_code error) {
        if (error) return Fail();
        // Nagle's algorithm off on the tool's side, so that only the server's own delays are measured.
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), error);
        ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [this, token](beast::error_code error) {
            if (error) return Fail();
            ws_.text(true);
            ws_.auto_fragment(false);
            Read();
            Send(net::msg::ChatConnect{"quiz-load", "1", nickName_, token});
        });
    });
}

void ChatLoadPeer::Publish(int others) {
    if (failed_) return;
    const Clock::time_point now = Clock::now();
    std::string line = std::to_string(now.time_since_epoch().count()) + " ";
    line.resize(kLineBytes, 'x');
    Send(net::msg::ChatPublish{channel_, line});
    if (tally_.InWindow(now)) tally_.expectedChatReceipts += others;
}

void ChatLoadPeer::Close() {
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).socket().close(ignored);
}

void ChatLoadPeer::Send(const net::msg::ChatClientMessage& message) {
    outbox_.Send(net::EncodeChatMessage(message));
}

void ChatLoadPeer::Read() {
    ws_.async_read(buffer_, [this](beast::error_code error, size_t) {
        if (error) return Fail();
        const Clock::time_point arrived = Clock::now();
        OnMessage({static_cast<const char*>(buffer_.data().data()), buffer_.size()}, arrived);
        buffer_.consume(buffer_.size());
        Read();
    });
}

void ChatLoadPeer::OnMessage(std::string_view text, Clock::time_point arrived) {
    std::string error;
    const auto message = net::DecodeChatServerMessage(text, error);
    if (!message) return;
    if (std::holds_alternative<net::msg::ChatConnected>(*message)) {
        Send(net::msg::ChatSubscribe{{channel_}});
    } else if (std::holds_alternative<net::msg::ChatSubscribed>(*message)) {
        ++tally_.chatReady;
    } else if (std::holds_alternative<net::msg::ChatDisconnected>(*message)) {
        Fail();
    } else if (const auto* lines = std::get_if<net::msg::ChatMessages>(&*message)) {
        for (size_t i = 0; i < lines->messages.size(); ++i) {
            if (lines->senders[i] == nickName_) continue;  // the server hands a line back to its sender too
            const Clock::time_point sent{Clock::duration{std::atoll(lines->messages[i].c_str())}};
            if (tally_.InWindow(sent))
                tally_.chatLatenciesUs.push_back(std::chrono::duration<double, std::micro>(arrived - sent).count());
        }
    }
}

void ChatLoadPeer::Fail() {
    if (failed_) return;
    failed_ = true;
    ++tally_.chatFailed;
}

}  // namespace bench
