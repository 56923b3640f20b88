#include "platform/net/mail/SmtpSettings.h"

#include "platform/io/BuildSettings.h"

namespace net {

SmtpSettings SmtpSettings::FromBuildSettings() {
    SmtpSettings settings;
    settings.host = io::BuildSettings::Get("mail.host");
    settings.port = io::BuildSettings::GetInt("mail.port", settings.port);
    settings.extraCaFile = io::BuildSettings::Get("mail.caFile");
    settings.timeoutSeconds = io::BuildSettings::GetInt("mail.timeoutSeconds", settings.timeoutSeconds);
    return settings;
}

}  // namespace net
