#pragma once
// One mail sent through libcurl's SMTP: STARTTLS is required before the login, the server's certificate is
// verified, and the message goes out as MIME (the text, then each attachment). Run blocks, so it belongs on a
// worker thread; `cancelled` ends it early from another thread.
#include <curl/curl.h>

#include <atomic>
#include <string>

#include "platform/net/mail/MailCredentials.h"
#include "platform/net/mail/MailMessage.h"
#include "platform/net/mail/SmtpSettings.h"

namespace net {

class SmtpTransfer {
public:
    // The addresses must already have passed IsValidMailAddress.
    SmtpTransfer(const SmtpSettings& settings, const MailCredentials& credentials, const MailMessage& message,
                 const std::atomic<bool>& cancelled);
    ~SmtpTransfer();
    SmtpTransfer(const SmtpTransfer&) = delete;
    SmtpTransfer& operator=(const SmtpTransfer&) = delete;

    // Sends the mail; empty when the server took it, else what failed (never the password).
    std::string Run();

private:
    void AddHeader(const std::string& line);
    void BuildMessage(const MailMessage& message);

    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    static CURLcode TrustExtraAuthorities(CURL*, void* sslContext, void* self);

    CURL* easy_ = nullptr;
    curl_slist* recipients_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_mime* mime_ = nullptr;
    std::string extraCaFile_;
    const std::atomic<bool>& cancelled_;
    std::string setupFailure_;  // found before connecting: the send fails without reaching the server
};

}  // namespace net
