#pragma once
// One client of quiz-server: its WebSocket channel and its connection to the room core. Messages from the client
// are decoded and handed to the core (a malformed one is logged and dropped); what the core sends is queued on
// the channel. A client unheard for the timeout gets a "server timeout" goodbye and leaves the core.
// The channel may live on another event-loop thread than the core: the session's own state and the core are
// touched only on the core's thread, the channel only on its own; decoding happens on the channel's thread.
#include <boost/asio/dispatch.hpp>
#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/ClientLog.h"
#include "platform/net/room/RoomCore.h"
#include "platform/net/websocket/WebSocketChannel.h"
#include "server/ChatConnection.h"
#include "server/CoreBacklog.h"
#include "server/RoomEventLog.h"
#include "server/VoiceConnection.h"

namespace server {

class ClientSession {
public:
    // `finished` is raised once, from the io_context, when the channel is gone.
    ClientSession(int number, std::string peer, std::shared_ptr<net::WebSocketChannel> channel, net::RoomCore& core,
                  boost::asio::io_context& coreLoop, std::function<void()> finished);
    ~ClientSession();
    ClientSession(const ClientSession&) = delete;
    ClientSession& operator=(const ClientSession&) = delete;

    void Start();
    // The server is stopping: the client gets a "closed by server" goodbye and the channel closes.
    void SayGoodbye();
    void Abort();

private:
    // Runs `work` on the channel's thread, or on the core's: at once when it is the current thread.
    template <class Work> void OnChannelLoop(Work work) {
        boost::asio::dispatch(channel_->Executor(), std::move(work));
    }
    template <class Work> void OnCoreLoop(Work work) { boost::asio::dispatch(coreLoop_, std::move(work)); }
    // Hands what came from the client (a message of `bytes`) to the core's thread, within the backlog's bound.
    template <class Work> void HandToCore(size_t bytes, Work work) {
        if (backlog_->Added(bytes)) channel_->PauseReading();
        OnCoreLoop([this, bytes, work = std::move(work)] {
            {
                const net::ClientLog::Scope scope(clientLog_);  // what the cores log of it is this client's
                work();
            }
            // The session may be gone by the time this runs on the channel's thread.
            if (backlog_->Ran(bytes)) OnChannelLoop([channel = channel_, backlog = backlog_] {
                    if (backlog->ResumeWanted()) channel->ResumeReading();
                });
        });
    }

    void OnOpened(const std::string& failure);
    void OnMessage(std::string_view text);  // on the channel's thread
    template <class Message> void Receive(const Message& message) {
        if (connection_) core_.Receive(*connection_, message);
    }
    void OnSilent();
    void OnEnded(const net::WebSocketEnd& end);
    void Deliver(const net::OutgoingRoomMessage& message);
    void Goodbye(net::DisconnectCause cause, boost::beast::websocket::close_reason reason);
    void LeaveCore();

    int number_;
    std::string peer_;
    std::shared_ptr<net::WebSocketChannel> channel_;
    net::RoomCore& core_;
    boost::asio::io_context& coreLoop_;
    std::function<void()> finished_;
    std::shared_ptr<CoreBacklog> backlog_;
    net::ClientLog clientLog_;  // every line this client causes; its summary comes when the session goes
    RoomEventLog log_;
    ChatConnection chat_;  // the chat client's texts, when this is its link
    VoiceConnection voice_;  // the voice link's texts, when this is one
    std::optional<net::ConnectionId> connection_;  // while the core knows this client
    bool leaving_ = false;                         // nothing more is sent but the goodbye
};

}  // namespace server
