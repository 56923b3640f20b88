#include "platform/net/mail/SmtpTransfer.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <ctime>

#include "platform/net/mail/MailHeaders.h"

namespace net {
namespace {

std::string FailureText(CURLcode code, long reply) {
    std::string text;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: text = "Cannot resolve the mail server"; break;
        case CURLE_COULDNT_CONNECT: text = "Cannot connect to the mail server"; break;
        case CURLE_OPERATION_TIMEDOUT: text = "Mail server did not answer in time"; break;
        case CURLE_USE_SSL_FAILED: text = "Mail server does not offer STARTTLS"; break;
        case CURLE_PEER_FAILED_VERIFICATION: text = "Mail server certificate is not trusted"; break;
        case CURLE_SSL_CACERT_BADFILE: text = "Cannot read the extra certificate authority file"; break;
        case CURLE_SSL_CONNECT_ERROR: text = "Secure connection to the mail server failed"; break;
        case CURLE_LOGIN_DENIED: text = "Mail server refused the login"; break;
        case CURLE_SEND_ERROR: text = "Mail server refused the message"; break;
        case CURLE_RECV_ERROR:
        case CURLE_GOT_NOTHING: text = "Connection to the mail server was lost"; break;
        case CURLE_READ_ERROR: text = "Cannot read an attachment"; break;
        case CURLE_ABORTED_BY_CALLBACK: text = "Mail sending was cancelled"; break;
        default: text = "Mail sending failed (curl code " + std::to_string(static_cast<int>(code)) + ")"; break;
    }
    return reply > 0 ? text + " (reply " + std::to_string(reply) + ")" : text;
}

}  // namespace

SmtpTransfer::SmtpTransfer(const SmtpSettings& settings, const MailCredentials& credentials,
                           const MailMessage& message, const std::atomic<bool>& cancelled)
    : easy_(curl_easy_init()), extraCaFile_(settings.extraCaFile), cancelled_(cancelled) {
    if (!easy_) {
        setupFailure_ = "Cannot start the mail transfer";
        return;
    }
    const std::string url = "smtp://" + settings.host + ":" + std::to_string(settings.port);
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(easy_, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(easy_, CURLOPT_USERNAME, credentials.userName().c_str());
    curl_easy_setopt(easy_, CURLOPT_PASSWORD, credentials.password().c_str());
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT, static_cast<long>(settings.timeoutSeconds));
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy_, CURLOPT_XFERINFOFUNCTION, &SmtpTransfer::OnProgress);
    curl_easy_setopt(easy_, CURLOPT_XFERINFODATA, this);
    if (!extraCaFile_.empty()) {
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_FUNCTION, &SmtpTransfer::TrustExtraAuthorities);
        curl_easy_setopt(easy_, CURLOPT_SSL_CTX_DATA, this);
    }
    // curl puts each address in angle brackets for MAIL FROM and RCPT TO.
    curl_easy_setopt(easy_, CURLOPT_MAIL_FROM, message.fromAddress.c_str());
    recipients_ = curl_slist_append(recipients_, message.toAddress.c_str());
    curl_easy_setopt(easy_, CURLOPT_MAIL_RCPT, recipients_);
    BuildMessage(message);
}

SmtpTransfer::~SmtpTransfer() {
    // The easy handle goes first: it uses the lists and the MIME tree until it is cleaned up.
    if (easy_) curl_easy_cleanup(easy_);
    curl_mime_free(mime_);
    curl_slist_free_all(headers_);
    curl_slist_free_all(recipients_);
}

std::string SmtpTransfer::Run() {
    if (!setupFailure_.empty()) return setupFailure_;
    const CURLcode result = curl_easy_perform(easy_);
    if (result == CURLE_OK) return {};
    long reply = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &reply);
    return FailureText(result, reply);
}

void SmtpTransfer::AddHeader(const std::string& line) { headers_ = curl_slist_append(headers_, line.c_str()); }

void SmtpTransfer::BuildMessage(const MailMessage& message) {
    AddHeader("Date: " + MailDate(std::time(nullptr)));
    const std::string name = EncodeHeaderText(message.fromName);
    AddHeader("From: " + (name.empty() ? "" : name + " ") + "<" + message.fromAddress + ">");
    AddHeader("To: <" + message.toAddress + ">");
    AddHeader("Subject: " + EncodeHeaderText(message.subject));
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);

    mime_ = curl_mime_init(easy_);
    curl_mimepart* text = curl_mime_addpart(mime_);
    curl_mime_data(text, message.body.data(), message.body.size());
    curl_mime_type(text, message.isHtml ? "text/html; charset=UTF-8" : "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    for (const auto& attachment : message.attachments) {
        curl_mimepart* part = curl_mime_addpart(mime_);
        if (curl_mime_filedata(part, attachment.file.c_str()) != CURLE_OK) {
            setupFailure_ = "Cannot read the attachment " + AttachmentFileName(attachment.file);
            return;
        }
        curl_mime_filename(part, AttachmentFileName(attachment.file).c_str());
        curl_mime_type(part, attachment.contentType.c_str());
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(easy_, CURLOPT_MIMEPOST, mime_);
}

int SmtpTransfer::OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<SmtpTransfer*>(self)->cancelled_.load() ? 1 : 0;
}

// Runs after curl has loaded the system's authorities into the context, so this adds to them.
CURLcode SmtpTransfer::TrustExtraAuthorities(CURL*, void* sslContext, void* self) {
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    const std::string& file = static_cast<SmtpTransfer*>(self)->extraCaFile_;
    return X509_STORE_load_file(store, file.c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

}  // namespace net
