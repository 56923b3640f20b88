#pragma once
// The mail account's login. The password is a secret: it comes from the environment or from a file named by a
// build setting, never from the repository, and no code writes it to the log.
#include <string>
#include <utility>

namespace net {

class MailCredentials {
public:
    MailCredentials(std::string userName, std::string password)
        : userName_(std::move(userName)), password_(std::move(password)) {}

    // The user name from the build setting "mail.user" (else "mail.sender"); the password from the environment
    // variable QUIZ_MAIL_PASSWORD, else the first line of the file named by the build setting "mail.passwordFile".
    static MailCredentials FromSettings();

    const std::string& userName() const { return userName_; }
    const std::string& password() const { return password_; }
    bool hasPassword() const { return !password_.empty(); }

private:
    std::string userName_;
    std::string password_;
};

}  // namespace net
