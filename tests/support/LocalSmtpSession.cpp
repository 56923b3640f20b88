/*
 * Plays the server's side of an SMTP conversation: Run reads a command line, branches on its verb
 * and fills one SmtpDelivery across AUTH, MAIL, RCPT and DATA until it can be delivered. All
 * traffic passes through ReadLine and Reply, which switch from the plain socket to TLS once ssl_
 * is set, so the command code is the same for both. A helper returns false when the conversation
 * cannot go on; a refused login is answered with an error code and still returns true if that
 * answer was sent.
 */
#include "tests/support/LocalSmtpSession.h"

#include <sys/socket.h>

#include <cctype>

#include "tests/support/MailDecoding.h"

namespace testsupport {
namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "FROM:<bea@example.test>" -> "bea@example.test"
std::string BetweenAngles(const std::string& text) {
    const size_t open = text.find('<');
    const size_t close = text.rfind('>');
    if (open == std::string::npos || close == std::string::npos || close < open) return text;
    return text.substr(open + 1, close - open - 1);
}

// The added spaces make this a match of whole words: "PLAIN" is found in "PLAIN LOGIN", but "LOG"
// is not.
bool Offers(const std::string& mechanisms, const std::string& mechanism) {
    return (" " + mechanisms + " ").find(" " + mechanism + " ") != std::string::npos;
}

}  // namespace

LocalSmtpSession::LocalSmtpSession(int socket, SSL_CTX* tls, Account account)
    : socket_(socket), tls_(tls), account_(std::move(account)) {}

// ssl_ is null if no STARTTLS came, which SSL_free ignores. The socket stays open, since
// SSL_set_fd does not take ownership; the server closes it.
LocalSmtpSession::~LocalSmtpSession() { SSL_free(ssl_); }

void LocalSmtpSession::Run(const std::function<void(SmtpDelivery)>& deliver) {
    if (!Reply("220 localhost ESMTP test server")) return;
    SmtpDelivery mail;
    bool alive = true;
    std::string line;
    while (alive && ReadLine(line)) {
        const size_t space = line.find(' ');
        // Without a space, space is npos and substr takes the whole line, so "QUIT" works like a
        // verb with empty arguments.
        const std::string verb = Upper(line.substr(0, space));
        const std::string arguments = space == std::string::npos ? "" : line.substr(space + 1);
        if (verb == "EHLO") {
            alive = Reply(ssl_ ? "250-localhost\r\n250-AUTH " + account_.mechanisms + "\r\n250 8BITMIME"
                               : "250-localhost\r\n250-STARTTLS\r\n250 8BITMIME");
        } else if (verb == "STARTTLS") {
            // The 220 still goes out in the clear, because ssl_ is set only inside StartTls. A
            // second STARTTLS ends the conversation.
            alive = !ssl_ && Reply("220 2.0.0 Ready to start TLS") && StartTls();
        } else if (verb == "AUTH") {
            alive = ssl_ ? Authenticate(arguments, mail.login) : Reply("538 5.7.11 Encryption required");
        } else if (verb == "MAIL") {
            // login is filled only by a successful AUTH, so it doubles as the logged-in flag.
            if (mail.login.empty()) {
                alive = Reply("530 5.7.0 Authentication required");
                continue;
            }
            mail.mailFrom = BetweenAngles(arguments);
            mail.recipients.clear();
            alive = Reply("250 2.1.0 OK");
        } else if (verb == "RCPT") {
            mail.recipients.push_back(BetweenAngles(arguments));
            alive = Reply("250 2.1.5 OK");
        } else if (verb == "DATA") {
            if (mail.mailFrom.empty() || mail.recipients.empty()) {
                alive = Reply("503 5.5.1 MAIL and RCPT first");
                continue;
            }
            // The body is read only if the 354 was sent; a connection lost halfway through the
            // body delivers nothing.
            alive = Reply("354 End data with <CR><LF>.<CR><LF>") && ReadData(mail.data);
            if (!alive) break;
            deliver(mail);
            // Clears the envelope but keeps the login, so the client can send another message
            // without logging in again.
            mail = {mail.login, {}, {}, {}};
            alive = Reply("250 2.0.0 OK queued");
        } else if (verb == "RSET" || verb == "NOOP") {
            if (verb == "RSET") mail = {mail.login, {}, {}, {}};
            alive = Reply("250 2.0.0 OK");
        } else if (verb == "QUIT") {
            Reply("221 2.0.0 Bye");
            return;
        } else {
            alive = Reply("502 5.5.2 Command not recognized");
        }
    }
}

bool LocalSmtpSession::Authenticate(const std::string& arguments, std::string& login) {
    const size_t space = arguments.find(' ');
    const std::string mechanism = Upper(arguments.substr(0, space));
    std::string initial = space == std::string::npos ? "" : arguments.substr(space + 1);
    if (!Offers(account_.mechanisms, mechanism)) return Reply("504 5.5.4 Mechanism not offered");
    std::string userName;
    std::string password;
    if (mechanism == "PLAIN") {
        // A client may send its response along with AUTH; otherwise an empty challenge asks for it
        // and the next line takes its place.
        if (initial.empty() && !(Reply("334 ") && ReadLine(initial))) return false;
        const std::string decoded = DecodeBase64(initial);  // authorization id, NUL, user, NUL, password
        const size_t first = decoded.find('\0');
        // For NUL "bea" NUL "pw", first is 0 and second is 4: the user name is the 3 characters
        // from 1, the password starts at 5. A missing first NUL carries npos over to second, so
        // one check covers both.
        const size_t second = first == std::string::npos ? first : decoded.find('\0', first + 1);
        if (second == std::string::npos) return Reply("501 5.5.2 Malformed PLAIN response");
        userName = decoded.substr(first + 1, second - first - 1);
        password = decoded.substr(second + 1);
    } else {
        // User name and password come as separate base64 lines; a user name sent along with AUTH
        // skips the first prompt.
        std::string encodedPassword;
        if (initial.empty() && !(Reply("334 VXNlcm5hbWU6") && ReadLine(initial))) return false;
        if (!(Reply("334 UGFzc3dvcmQ6") && ReadLine(encodedPassword))) return false;
        userName = DecodeBase64(initial);
        password = DecodeBase64(encodedPassword);
    }
    if (userName != account_.userName || password != account_.password)
        return Reply("535 5.7.8 Authentication credentials invalid");
    // Set only after both values match, so a failed attempt leaves an earlier login as it was.
    login = userName;
    return Reply("235 2.7.0 Authentication successful");
}

bool LocalSmtpSession::ReadData(std::string& data) {
    data.clear();
    std::string line;
    while (ReadLine(line)) {
        // Tested before the dot is removed: a body line of one dot arrives as ".." and is stored
        // as ".", without ending the message.
        if (line == ".") return true;
        data += (line.starts_with(".") ? line.substr(1) : line) + "\r\n";
    }
    return false;
}

bool LocalSmtpSession::StartTls() {
    received_.clear();  // nothing sent before the handshake may count as sent inside it
    ssl_ = SSL_new(tls_);
    SSL_set_fd(ssl_, socket_);
    return SSL_accept(ssl_) == 1;
}

bool LocalSmtpSession::ReadLine(std::string& line) {
    size_t end;
    // One read may bring part of a line or several lines. What follows the first newline stays in
    // received_ for the next call.
    while ((end = received_.find('\n')) == std::string::npos) {
        char chunk[4096];
        const long count = ssl_ ? SSL_read(ssl_, chunk, sizeof chunk) : ::recv(socket_, chunk, sizeof chunk, 0);
        // Covers a closed connection, an error and an expired receive timeout alike.
        if (count <= 0) return false;
        received_.append(chunk, static_cast<size_t>(count));
    }
    // With "NOOP\r\nQU" buffered, line becomes "NOOP" and "QU" remains.
    line = received_.substr(0, end);
    if (line.ends_with('\r')) line.pop_back();
    received_.erase(0, end + 1);
    return true;
}

bool LocalSmtpSession::Reply(const std::string& text) {
    const std::string line = text + "\r\n";
    const long sent = ssl_ ? SSL_write(ssl_, line.data(), static_cast<int>(line.size()))
                           : ::send(socket_, line.data(), line.size(), MSG_NOSIGNAL);
    // A partly sent line counts as failure too, and ends the conversation.
    return sent == static_cast<long>(line.size());
}

}  // namespace testsupport
