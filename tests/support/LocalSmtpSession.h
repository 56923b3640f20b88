#pragma once
// One conversation of the local SMTP server with a client, on a connected socket: EHLO, STARTTLS, AUTH PLAIN or
// LOGIN (offered only once TLS is on, and required before MAIL), MAIL FROM, RCPT TO, DATA, RSET, NOOP, QUIT.
#include <openssl/ssl.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A message the server accepted, with the envelope it came in.
struct SmtpDelivery {
    std::string login;  // the user name that authenticated
    std::string mailFrom;
    std::vector<std::string> recipients;
    std::string data;  // as sent after DATA, dot-stuffing undone, lines ending in CRLF
};

class LocalSmtpSession {
public:
    struct Account {
        std::string userName;
        std::string password;
        std::string mechanisms = "PLAIN LOGIN";  // offered after STARTTLS
    };

    LocalSmtpSession(int socket, SSL_CTX* tls, Account account);
    ~LocalSmtpSession();
    LocalSmtpSession(const LocalSmtpSession&) = delete;
    LocalSmtpSession& operator=(const LocalSmtpSession&) = delete;

    // Talks until QUIT or until the connection ends; passes each accepted message to `deliver`.
    void Run(const std::function<void(SmtpDelivery)>& deliver);

private:
    bool ReadLine(std::string& line);
    bool Reply(const std::string& text);
    bool StartTls();
    bool Authenticate(const std::string& arguments, std::string& login);
    bool ReadData(std::string& data);

    int socket_;
    SSL_CTX* tls_;
    SSL* ssl_ = nullptr;
    Account account_;
    std::string received_;  // read but not yet taken as lines
};

}  // namespace testsupport
