#pragma once
// A mail to one recipient: plain or HTML text, with files attached.
#include <filesystem>
#include <string>
#include <vector>

namespace net {

struct MailAttachment {
    std::filesystem::path file;  // read when the mail is sent; the mail names it by its file name
    std::string contentType = "application/octet-stream";
};

struct MailMessage {
    std::string fromAddress;
    std::string fromName;  // shown as the sender's name; may be empty
    std::string toAddress;
    std::string subject;
    std::string body;
    bool isHtml = false;
    std::vector<MailAttachment> attachments;
};

}  // namespace net
