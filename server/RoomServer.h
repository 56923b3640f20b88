#pragma once
// quiz-server's room service: accepts WebSocket clients on one io_context thread and runs every message through
// one RoomCore, which only this thread touches. Connections beyond the limit are closed at once; a client that
// does not finish its handshake within the client timeout is dropped.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <map>
#include <memory>

#include "platform/net/RoomCore.h"
#include "server/ClientSession.h"
#include "server/ServerOptions.h"

namespace server {

class RoomServer {
public:
    RoomServer(boost::asio::io_context& io, const ServerOptions& options);

    // Binds and listens; the endpoint bound (port 0 picks a free one), or nothing with the reason in `error`.
    std::optional<boost::asio::ip::tcp::endpoint> Listen(std::string& error);
    // Stops accepting and says goodbye to every client; the io_context runs out of work once all are gone, or
    // after a grace period in which silent ones are dropped.
    void Shutdown();

private:
    void Accept();
    void OnAccepted(const boost::system::error_code& error, boost::asio::ip::tcp::socket socket);
    void Finished(int number);

    boost::asio::io_context& io_;
    ServerOptions options_;
    net::RoomCore core_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer acceptRetry_;
    boost::asio::steady_timer shutdownGrace_;
    std::map<int, std::unique_ptr<ClientSession>> sessions_;
    int nextNumber_ = 1;
    bool stopping_ = false;
};

}  // namespace server
