#pragma once
// One WebSocket connection, on either side: the opening handshake (accepting as a server or connecting as a
// client), then one text message per frame both ways, framed here on the socket. Sent messages are queued and
// written in order; what queues while the event loop handles other work, or while a write is under way, goes out
// together in one gathered socket write. A message sent to many channels is one shared text, never copied per
// channel. What arrives reaches the owner's callbacks, which run only inside the io_context's run or poll, never
// inside a call of the owner. A message over the size limit is refused on the way out and closes the connection
// (1009) on the way in; a frame the protocol forbids closes it with 1002. Pings are answered, and a close frame
// is answered with the same status.
// A peer that does not read while more than the queue limit waits for it is dropped; every frame queued counts,
// by its size on the wire.
// Silence is watched: a quiet peer is pinged, a peer unheard for the silence limit is reported to the owner, and
// one unheard for twice that is dropped. The opening and closing handshakes get the silence limit each.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/NetworkAddress.h"
#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/websocket/WebSocketFrameReader.h"
#include "platform/net/websocket/WebSocketHandshake.h"
#include "platform/net/websocket/WebSocketOutbox.h"

namespace net {

struct WebSocketSettings {
    size_t maxMessageBytes = kMaxRoomMessageBytes;
    size_t maxQueuedBytes = 1024 * 1024;  // waiting to be written
    // Also the time limit of the opening and the closing handshake.
    std::chrono::milliseconds silenceLimit{10000};
};

// How a connection ended, for the owner and its log.
struct WebSocketEnd {
    bool closedByPeer = false;  // the peer sent a close frame
    std::string reason;         // "closed by the peer (1001 server stopping)", "link lost: End of file", ...
};

class WebSocketChannel : public std::enable_shared_from_this<WebSocketChannel> {
public:
    struct Callbacks {
        std::function<void(std::string_view text)> message;
        std::function<void()> silent;                    // nothing heard for the silence limit
        std::function<void(const WebSocketEnd&)> ended;  // the last callback of an opened channel
    };
    // Raised once after Accept or Connect: an empty failure means the channel is open. A channel closed or
    // aborted before it opened fails.
    using Opened = std::function<void(const std::string& failure)>;

    // A server's channel on an accepted socket, or a client's channel that is still to connect.
    WebSocketChannel(boost::asio::ip::tcp::socket socket, const WebSocketSettings& settings);
    WebSocketChannel(boost::asio::io_context& io, const WebSocketSettings& settings);
    WebSocketChannel(const WebSocketChannel&) = delete;
    WebSocketChannel& operator=(const WebSocketChannel&) = delete;

    void SetCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }
    void Accept(Opened opened);
    void Connect(const NetworkAddress& address, Opened opened);

    // Queues a message, also before the channel is open; false (and logged) when it is over the size limit or
    // the channel is closing.
    bool Send(std::shared_ptr<const std::string> text);
    bool Send(std::string text) { return Send(std::make_shared<const std::string>(std::move(text))); }
    // Sends the close frame after the queued messages.
    void Close(boost::beast::websocket::close_reason reason);
    // Closes the socket at once, without a close frame, as when the device dies.
    void Abort();
    // Takes no more frames from the peer until ResumeReading: what it sends waits in the socket, so a peer that
    // sends faster than its messages are handled is held to that pace. Called from the message callback, it holds
    // back the frames after that message.
    void PauseReading() { paused_ = true; }
    void ResumeReading();
    // No callback from now on.
    void Detach();
    const WebSocketSettings& Settings() const { return settings_; }
    // The event loop every call of this channel must be made on, and its callbacks run on.
    boost::asio::any_io_executor Executor() { return socket_.get_executor(); }
    // The IPv4 address of this end of the socket; "" when not connected or not IPv4.
    std::string LocalAddress() const;
    // Nothing queued or being written.
    bool Flushed() const { return outbox_.Empty(); }

private:
    using Clock = std::chrono::steady_clock;
    using Peer = WebSocketFrameReader::Peer;

    void Start(Opened opened, const char* step);
    void OnResolved(const boost::asio::ip::tcp::resolver::results_type& endpoints);
    void Handshake();  // the client's side
    void AnswerHandshake(const websocket_handshake::Request& request);  // the server's side
    void SendSmallMessagesAtOnce();
    // The outcome of a step of the opening handshake; true when it went well and the next may follow.
    bool StepDone(const boost::system::error_code& error);
    void Open();
    void Fail(const std::string& failure);
    void Read();
    void OnRead(const boost::system::error_code& error, size_t bytes);
    bool HandleFrames();  // false once reading stops
    void Queue(websocket_frame::Opcode opcode, std::shared_ptr<const std::string> payload);
    void ScheduleWrite();
    void WriteGathered();
    void OnWritten(const boost::system::error_code& error);
    // Queues the close frame, after the messages queued unless `dropUnsent`.
    void SendClose(std::string payload, bool dropUnsent);
    // The closing handshake is over (or failed): the end to report, `otherwise` when nothing was chosen before.
    void EndClosing(WebSocketEnd otherwise);
    void OnPeerClose(uint16_t code, std::string_view reason);
    void Watch();
    void OnWatch();
    void Heard() { lastHeard_ = Clock::now(); }
    // Ends the channel once: the socket closes and `ended` is raised from the io_context.
    void End(WebSocketEnd end);

    WebSocketSettings settings_;
    Peer peer_;  // who is at the other end
    boost::asio::ip::tcp::socket socket_;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::steady_timer watchTimer_;
    boost::beast::flat_buffer readBuffer_;  // the handshake, then the frames, as they arrive
    WebSocketFrameReader reader_;
    WebSocketOutbox outbox_;
    std::string host_;  // sent in the client's handshake
    Callbacks callbacks_;
    Opened opened_;
    const char* step_ = "handshake";  // of the opening handshake, for its failure
    bool open_ = false;
    bool writeScheduled_ = false;
    bool closing_ = false;  // our close frame is queued or sent: nothing else goes out, and what comes is dropped
    bool ended_ = false;
    bool reportedSilence_ = false;
    bool paused_ = false;          // PauseReading: no frame is handled and no read started
    bool held_ = false;            // reading stopped at a pause, for ResumeReading to take up
    bool draining_ = false;        // after a broken frame: what comes is thrown away until the peer closes
    bool endOnceWritten_ = false;  // our close answers the peer's: the channel ends once it is written
    std::optional<WebSocketEnd> closingEnd_;  // the end to report when the closing handshake is over
    Clock::time_point startedAt_;                 // of the opening handshake, or of the closing one
    Clock::time_point lastHeard_;
    Clock::time_point lastWatch_;
};

}  // namespace net
