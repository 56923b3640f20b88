#pragma once
// Sends mail without holding up the main loop: each send runs on a worker thread of its own, and its outcome is
// delivered on the main thread at the next poll (the input step of a frame). A failure goes to the send's
// callback, which reports it; a send without a callback has its failure logged as "Error: mail not sent: <what
// failed>". Addresses are checked before anything connects, so input cannot add a recipient or a header; a
// message with a bad address, no password or no server fails without connecting.
//   net::SmtpClient mail(loop, net::SmtpSettings::FromBuildSettings(), net::MailCredentials::FromSettings());
//   mail.Send(message, [](bool sent, const std::string& error) { ... });
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/ListenerList.h"
#include "platform/net/mail/MailCredentials.h"
#include "platform/net/mail/MailMessage.h"
#include "platform/net/mail/SmtpSettings.h"

namespace engine {
class MainLoop;
}

namespace net {

class SmtpClient {
public:
    using OnSent = std::function<void(bool sent, const std::string& error)>;

    SmtpClient(engine::MainLoop& loop, SmtpSettings settings, MailCredentials credentials);
    // Cancels the sends under way and waits for their threads; their callbacks are not called.
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    void Send(MailMessage message, OnSent onSent = {});

    // Sends whose outcome has not been delivered yet.
    size_t PendingCount() const { return sends_.size(); }

private:
    struct Sending;

    std::string RefusalOf(const MailMessage& message) const;
    void Poll();

    engine::MainLoop& loop_;
    engine::ListenerList<void()>::Id pollListener_;
    const SmtpSettings settings_;
    const MailCredentials credentials_;
    std::atomic<bool> cancelled_{false};
    std::vector<std::unique_ptr<Sending>> sends_;
};

}  // namespace net
