#pragma once
// An SMTP server on 127.0.0.1 (an ephemeral port) for tests, speaking STARTTLS with a test certificate and
// checking one account's login. It serves one connection at a time on a thread of its own and keeps every
// message it accepts.
#include <openssl/ssl.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/LocalSmtpSession.h"
#include "tests/support/TestCertificate.h"

namespace testsupport {

class LocalSmtpServer {
public:
    LocalSmtpServer(const TestCertificate& certificate, LocalSmtpSession::Account account);
    ~LocalSmtpServer();
    LocalSmtpServer(const LocalSmtpServer&) = delete;
    LocalSmtpServer& operator=(const LocalSmtpServer&) = delete;

    int port() const { return port_; }
    // The SASL mechanisms offered to later connections ("PLAIN LOGIN" at first).
    void Offer(const std::string& mechanisms);
    // Later connections are accepted but get no greeting until the server shuts.
    void HoldGreeting();
    std::vector<SmtpDelivery> Messages() const;
    int Connections() const { return connections_; }
    // Stops listening and ends the conversation under way: later connections to the port are refused.
    void Shut();

private:
    void AcceptConnections();
    bool BeginSession(int socket);  // false when the server is shutting

    SSL_CTX* tls_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::condition_variable shutting_;
    bool shut_ = false;
    bool holdGreeting_ = false;
    int sessionSocket_ = -1;
    LocalSmtpSession::Account account_;
    std::vector<SmtpDelivery> messages_;
};

}  // namespace testsupport
