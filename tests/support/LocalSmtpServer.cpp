/*
 * Accepts connections on a loopback socket in a thread of its own and runs a LocalSmtpSession on
 * each, one after another. The constructor binds, learns its port and starts the thread; the
 * destructor ends that thread through Shut before it frees the TLS context the sessions use.
 * mutex_ guards the account, the messages and the shutdown state, which the test's thread and the
 * acceptor share.
 */
#include "tests/support/LocalSmtpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>

namespace testsupport {

LocalSmtpServer::LocalSmtpServer(const TestCertificate& certificate, LocalSmtpSession::Account account)
    : tls_(SSL_CTX_new(TLS_server_method())), account_(std::move(account)) {
    // OpenSSL writes to the socket without MSG_NOSIGNAL: a client that hung up must not end the test run.
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(SSL_CTX_use_certificate(tls_, certificate.certificate()), 1);
    EXPECT_EQ(SSL_CTX_use_PrivateKey(tls_, certificate.key()), 1);

    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // sin_port is still zero here, so bind picks a free port and getsockname writes the chosen one
    // back into address.
    const bool listening = ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           ::listen(listener_, 8) == 0 &&
                           ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    EXPECT_TRUE(listening) << "local SMTP server cannot listen";
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { AcceptConnections(); });
}

LocalSmtpServer::~LocalSmtpServer() {
    Shut();
    SSL_CTX_free(tls_);
}

void LocalSmtpServer::Offer(const std::string& mechanisms) {
    std::lock_guard lock(mutex_);
    account_.mechanisms = mechanisms;
}

void LocalSmtpServer::HoldGreeting() {
    std::lock_guard lock(mutex_);
    holdGreeting_ = true;
}

std::vector<SmtpDelivery> LocalSmtpServer::Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void LocalSmtpServer::Shut() {
    {
        std::lock_guard lock(mutex_);
        if (shut_) return;
        shut_ = true;
        // Wakes a session blocked in a read; the acceptor thread still closes the descriptor
        // itself.
        if (sessionSocket_ >= 0) ::shutdown(sessionSocket_, SHUT_RDWR);
    }
    shutting_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);  // wakes accept()
    // Joined outside the lock, because the acceptor takes mutex_ on its way out and would
    // otherwise never finish.
    acceptor_.join();
    ::close(listener_);
}

void LocalSmtpServer::AcceptConnections() {
    while (true) {
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0 && errno == EINTR) continue;
        if (socket < 0) return;  // shut down
        ++connections_;
        if (BeginSession(socket)) {
            timeval limit{10, 0};  // a client that stalls cannot keep the server from shutting for long
            ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            LocalSmtpSession::Account account;
            {
                // A copy for each connection: a later Offer changes the next session, not the one
                // under way.
                std::lock_guard lock(mutex_);
                account = account_;
            }
            LocalSmtpSession(socket, tls_, account).Run([this](SmtpDelivery mail) {
                std::lock_guard lock(mutex_);
                messages_.push_back(std::move(mail));
            });
        }
        {
            // Forgotten before the close, so Shut cannot hit a descriptor number that has since
            // been reused.
            std::lock_guard lock(mutex_);
            sessionSocket_ = -1;
        }
        ::close(socket);
    }
}

bool LocalSmtpServer::BeginSession(int socket) {
    std::unique_lock lock(mutex_);
    if (shut_) return false;
    sessionSocket_ = socket;
    // The wait releases the mutex, which lets Shut set shut_; a held client is then dropped
    // without a greeting.
    if (holdGreeting_) shutting_.wait(lock, [this] { return shut_; });
    return !shut_;
}

}  // namespace testsupport
