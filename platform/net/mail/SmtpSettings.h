#pragma once
// Where mail is sent: the server, the certificate authorities trusted besides the system's, and a time cap.
#include <string>

namespace net {

struct SmtpSettings {
    std::string host;
    int port = 587;
    std::string extraCaFile;  // a PEM file of certificate authorities trusted in addition to the system's
    int timeoutSeconds = 60;  // for one whole send

    // From the build settings "mail.host", "mail.port", "mail.caFile" and "mail.timeoutSeconds".
    static SmtpSettings FromBuildSettings();
};

}  // namespace net
