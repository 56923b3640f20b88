#pragma once
// Sends one e-mail from the product's sender account over SMTP with STARTTLS, optionally with a file
// attached. The server, port and sender are build settings; the password comes from the environment
// or a password file and is never logged. Sends run off the main loop; the outcome is logged.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/net/mail/SmtpClient.h"

class SendEmailWithAttach : public engine::Component {
public:
    static engine::Ref<SendEmailWithAttach> Instance;  // a second copy removes only itself

    SendEmailWithAttach() = default;
    SendEmailWithAttach(const SendEmailWithAttach&) = delete;

    void Awake() override;

    void SendEmail(const std::string& to, const std::string& subject, const std::string& body, bool isHtml,
                   const std::string& path);

private:
    std::unique_ptr<net::SmtpClient> client_;
};
