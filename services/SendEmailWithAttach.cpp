/*
 * Builds a mail message and hands it to an SMTP client that reports back through a callback. Awake
 * must have run first, because it creates the client.
 */
#include "services/SendEmailWithAttach.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"

engine::Ref<SendEmailWithAttach> SendEmailWithAttach::Instance;

void SendEmailWithAttach::Awake() {
    // A second copy returns here without a client, so SendEmail on it does nothing.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    client_ = std::make_unique<net::SmtpClient>(engine::MainLoop::Current(), net::SmtpSettings::FromBuildSettings(),
                                                net::MailCredentials::FromSettings());
}

void SendEmailWithAttach::SendEmail(const std::string& to, const std::string& subject, const std::string& body,
                                    bool isHtml, const std::string& path) {
    engine::Log::Info("Sending email msgggg 4444");
    if (!client_) return;
    net::MailMessage message;
    message.fromAddress = io::BuildSettings::Get("mail.sender");
    message.toAddress = to;
    message.subject = subject;
    message.body = body;
    message.isHtml = isHtml;
    // A missing file does not stop the mail; it goes out without an attachment.
    const bool attached = !path.empty() && io::Files::Exists(path);
    if (attached) message.attachments.push_back({path});
    // The flag is captured by value because the callback can run after this method has returned;
    // it only picks the log text.
    client_->Send(std::move(message), [attached](bool sent, const std::string& error) {
        if (!sent)
            engine::Log::Error("Error: ", error);
        else
            engine::Log::Info(attached ? "email threadd " : "Sending email msgggg 5555");
    });
}
