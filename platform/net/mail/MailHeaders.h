#pragma once
// Texts that go into a mail's header lines, made so that no input can end a line or add a header.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

namespace net {

// UTF-8 text as RFC 2047 encoded words ("=?UTF-8?B?...?="), folded onto continuation lines so no line grows
// long. Control characters (CR and LF among them) become spaces first. Empty text gives an empty string.
std::string EncodeHeaderText(std::string_view text);

// The file's name as an attachment's file name: letters, digits, '.', '-' and '_' kept, anything else '_'.
std::string AttachmentFileName(const std::filesystem::path& file);

// "Tue, 03 Jun 2025 14:05:09 +0000"
std::string MailDate(std::time_t time);

}  // namespace net
