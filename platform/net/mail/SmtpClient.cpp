#include "platform/net/mail/SmtpClient.h"

#include <curl/curl.h>

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/mail/MailAddress.h"
#include "platform/net/mail/SmtpTransfer.h"

namespace net {

struct SmtpClient::Sending {
    MailMessage message;
    OnSent onSent;
    std::thread worker;
    std::string failure;  // written by the worker before it sets `finished`
    std::atomic<bool> finished{false};
};

SmtpClient::SmtpClient(engine::MainLoop& loop, SmtpSettings settings, MailCredentials credentials)
    : loop_(loop), settings_(std::move(settings)), credentials_(std::move(credentials)) {
    [[maybe_unused]] static const CURLcode curlReady = curl_global_init(CURL_GLOBAL_DEFAULT);
    pollListener_ = loop_.onInput.Add([this] { Poll(); });
}

SmtpClient::~SmtpClient() {
    loop_.onInput.Remove(pollListener_);
    cancelled_ = true;
    for (auto& send : sends_)
        if (send->worker.joinable()) send->worker.join();
}

void SmtpClient::Send(MailMessage message, OnSent onSent) {
    auto send = std::make_unique<Sending>();
    send->message = std::move(message);
    send->onSent = std::move(onSent);
    send->failure = RefusalOf(send->message);
    if (!send->failure.empty()) {
        send->finished = true;
    } else {
        send->worker = std::thread([this, state = send.get()] {
            state->failure = SmtpTransfer(settings_, credentials_, state->message, cancelled_).Run();
            state->finished = true;
        });
    }
    sends_.push_back(std::move(send));
}

std::string SmtpClient::RefusalOf(const MailMessage& message) const {
    if (!IsValidMailAddress(message.toAddress)) return "Invalid recipient address";
    if (!IsValidMailAddress(message.fromAddress)) return "Invalid sender address";
    if (settings_.host.empty()) return "Mail server not set";
    if (!credentials_.hasPassword()) return "Mail password not set";
    return {};
}

void SmtpClient::Poll() {
    std::vector<std::unique_ptr<Sending>> finished;
    std::erase_if(sends_, [&](std::unique_ptr<Sending>& send) {
        if (!send->finished) return false;
        if (send->worker.joinable()) send->worker.join();
        finished.push_back(std::move(send));
        return true;
    });
    // Callbacks may send again or destroy this client: from here on only the local list is used.
    for (const auto& send : finished) {
        if (send->onSent)
            send->onSent(send->failure.empty(), send->failure);
        else if (!send->failure.empty())
            engine::Log::Error("Error: mail not sent: ", send->failure);
    }
}

}  // namespace net
