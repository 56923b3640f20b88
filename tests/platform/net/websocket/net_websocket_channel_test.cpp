// A server's WebSocket channel over loopback, facing a bare TCP peer that writes frames by hand: pings answered,
// fragments joined, closes answered with their status, broken frames closed with 1002 or 1009 (also when they come
// right behind the opening request), the messages queued in one turn of the event loop written in order
// before the close, and reading paused by the owner and taken up again.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <future>
#include <mutex>
#include <thread>

#include "platform/net/websocket/WebSocketChannel.h"
#include "platform/net/websocket/WebSocketFrameReader.h"
#include "tests/platform/net/websocket/net_websocket_wire.h"

namespace {

using namespace net;
namespace frame = websocket_frame;
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using Lines = std::vector<std::string>;
using Kind = WebSocketFrameReader::Event::Kind;

constexpr size_t kLimit = 1000;
using nettest::Describe;
std::string ClientFrame(uint8_t first, std::string payload) { return nettest::RawFrame(first, std::move(payload)); }
std::string Close(uint16_t code, std::string reason = {}) { return ClientFrame(0x88, frame::ClosePayload(code, reason)); }

// The server side: one channel on an event loop of its own thread, recording what its owner is told.
class ChannelServer {
public:
    using OnMessage = std::function<void(WebSocketChannel&, std::string_view text)>;
    // `whenOpen` runs on the channel's thread once it is open, `onMessage` after each message is recorded.
    explicit ChannelServer(std::function<void(WebSocketChannel&)> whenOpen = {}, OnMessage onMessage = {})
        : acceptor_(io_, {asio::ip::make_address("127.0.0.1"), 0}) {
        acceptor_.async_accept([this, whenOpen, onMessage](const boost::system::error_code& error, tcp::socket socket) {
            ASSERT_FALSE(error);
            channel_ = std::make_shared<WebSocketChannel>(std::move(socket), WebSocketSettings{kLimit, 1 << 20, std::chrono::seconds(5)});
            channel_->SetCallbacks({
                .message =
                    [this, onMessage](std::string_view text) {
                        Record("message " + std::string(text));
                        if (onMessage) onMessage(*channel_, text);
                    },
                .silent = {},
                .ended =
                    [this](const WebSocketEnd& end) {
                        Record((end.closedByPeer ? "ended by the peer: " : "ended: ") + end.reason);
                        ended_.set_value();
                    },
            });
            channel_->Accept([this, whenOpen](const std::string& failure) {
                EXPECT_EQ(failure, "");
                if (whenOpen) whenOpen(*channel_);
            });
        });
        thread_ = std::thread([this] { io_.run(); });
    }
    ~ChannelServer() {
        io_.stop();
        thread_.join();
    }
    uint16_t Port() const { return acceptor_.local_endpoint().port(); }
    Lines WhenEnded() {
        EXPECT_EQ(ended_.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
        std::lock_guard lock(mutex_);
        return lines_;
    }
    void Record(std::string line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
    }

private:

    asio::io_context io_;
    tcp::acceptor acceptor_;
    std::shared_ptr<WebSocketChannel> channel_;
    std::mutex mutex_;
    Lines lines_;
    std::promise<void> ended_;
    std::thread thread_;
};

// The bare peer, on the test's thread with blocking reads.
class RawPeer {
public:
    // Connects and sends the upgrade request with `behind` right after it in the same write.
    RawPeer(uint16_t port, const std::string& behind = {}) : socket_(io_) {
        socket_.connect({asio::ip::make_address("127.0.0.1"), port});
        const std::string request =
            "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        Write(request + behind);
        while (pending_.find("\r\n\r\n") == std::string::npos && Fill()) {
        }
        const size_t end = pending_.find("\r\n\r\n");
        EXPECT_NE(end, std::string::npos);
        const std::string head = pending_.substr(0, end);
        EXPECT_EQ(head.rfind("HTTP/1.1 101", 0), 0u) << head;
        EXPECT_NE(head.find("s3pPLMBiTxaQ9kYGzzhZRbK+xOo="), std::string::npos) << head;
        pending_.erase(0, end + 4);
    }
    void Write(const std::string& bytes) {
        boost::system::error_code ignored;  // the server may have closed the socket already
        asio::write(socket_, asio::buffer(bytes), ignored);
    }
    // Every frame the server sends until it closes the socket. A close is answered, and nothing more is sent.
    Lines ReadToEnd() {
        WebSocketFrameReader reader(WebSocketFrameReader::Peer::Server, 1 << 20);
        Lines frames;
        for (;;) {
            size_t used = 0;
            const auto event = reader.Next(pending_.data(), pending_.size(), used);
            if (event.kind != Kind::NeedMore) frames.push_back(Describe(event));
            if (event.kind == Kind::Close) {
                Write(Close(event.code));
                boost::system::error_code ignored;
                socket_.shutdown(tcp::socket::shutdown_send, ignored);
            }
            pending_.erase(0, used);
            if (event.kind == Kind::NeedMore && !Fill()) return frames;
        }
    }

private:
    bool Fill() {
        char bytes[4096];
        boost::system::error_code error;
        const size_t got = socket_.read_some(asio::buffer(bytes), error);
        pending_.append(bytes, got);
        return !error;
    }

    asio::io_context io_;
    tcp::socket socket_;
    std::string pending_;
};

TEST(WebSocketChannel, AnswersPingsAndClosesAndClosesOnBrokenFrames) {
    const struct {
        const char* what;
        std::string sent;
        Lines received;  // by the peer
        Lines told;      // to the channel's owner
    } cases[] = {
        {"a ping, then a close", ClientFrame(0x89, "hi") + Close(1000), {"pong hi", "close 1000 "},
         {"ended by the peer: closed by the peer (1000)"}},
        {"a ping between the fragments of a message",
         ClientFrame(0x01, "He") + ClientFrame(0x89, "x") + ClientFrame(0x80, "llo") + Close(4000, "done"),
         {"pong x", "close 4000 "},
         {"message Hello", "ended by the peer: closed by the peer (4000 done)"}},
        {"a frame of an unknown type", ClientFrame(0x83, "") + ClientFrame(0x81, "never read"), {"close 1002 "},
         {"ended: a frame of an unknown type"}},
        {"a message over the limit", ClientFrame(0x81, std::string(kLimit + 1, 'x')), {"close 1009 "},
         {"ended: a message over the size limit arrived"}},
    };
    for (const auto& c : cases) {
        for (const bool withTheRequest : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (withTheRequest ? ", sent right behind the request" : ""));
            ChannelServer server;
            RawPeer peer(server.Port(), withTheRequest ? c.sent : std::string());
            if (!withTheRequest) peer.Write(c.sent);
            EXPECT_EQ(peer.ReadToEnd(), c.received);
            EXPECT_EQ(server.WhenEnded(), c.told);
        }
    }
}

TEST(WebSocketChannel, WritesWhatQueuedInOneTurnInOrderThenTheCloseAndWaitsForTheAnswer) {
    ChannelServer server([](WebSocketChannel& channel) {
        for (const char* text : {"m0", "m1", "m2", "m3", "m4"}) channel.Send(std::string(text));
        channel.Close({boost::beast::websocket::close_code::going_away, "server stopping"});
        EXPECT_FALSE(channel.Send(std::string("after the close")));
    });
    RawPeer peer(server.Port());
    EXPECT_EQ(peer.ReadToEnd(),
              (Lines{"message m0", "message m1", "message m2", "message m3", "message m4", "close 1001 server stopping"}));
    EXPECT_EQ(server.WhenEnded(), Lines{"ended: closed"});
}

// The owner pauses reading on "hold": the frames behind it wait, also when they came in the same read, until it
// resumes, later or at once from inside the same callback.
TEST(WebSocketChannel, PausedReadingHoldsTheFramesBehindUntilItIsResumed) {
    for (const bool later : {true, false}) {
        SCOPED_TRACE(later ? "resumed later" : "resumed at once");
        ChannelServer* owner = nullptr;
        ChannelServer server({}, [&owner, later](WebSocketChannel& channel, std::string_view text) {
            if (text != "hold") return;
            channel.PauseReading();
            const auto resume = [&owner, &channel] {
                owner->Record("resumed");
                channel.ResumeReading();
            };
            if (later) asio::post(channel.Executor(), resume);
            else resume();
        });
        owner = &server;
        RawPeer peer(server.Port());
        peer.Write(ClientFrame(0x81, "a") + ClientFrame(0x81, "hold") + ClientFrame(0x81, "b") + Close(1000));
        EXPECT_EQ(peer.ReadToEnd(), Lines{"close 1000 "});
        EXPECT_EQ(server.WhenEnded(), (Lines{"message a", "message hold", "resumed", "message b",
                                             "ended by the peer: closed by the peer (1000)"}));
    }
}

}  // namespace
