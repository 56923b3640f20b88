#include "platform/net/mail/MailCredentials.h"

#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"

namespace net {
namespace {

std::string ReadPassword() {
    if (const char* fromEnvironment = std::getenv("QUIZ_MAIL_PASSWORD"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const std::string file = io::BuildSettings::Get("mail.passwordFile");
    if (file.empty()) return {};
    const auto text = io::Files::ReadAll(file);
    if (!text) {
        engine::Log::Warning("Mail password file missing: ", file);
        return {};
    }
    return text->substr(0, text->find_first_of("\r\n"));
}

}  // namespace

MailCredentials MailCredentials::FromSettings() {
    std::string userName = io::BuildSettings::Get("mail.user");
    if (userName.empty()) userName = io::BuildSettings::Get("mail.sender");
    return MailCredentials(std::move(userName), ReadPassword());
}

}  // namespace net
