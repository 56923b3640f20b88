#pragma once
// A mail as the local SMTP server received it, taken apart for tests: header lines (unfolded), header texts
// decoded, and the parts of its multipart body with their content decoded.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testsupport {

class ReceivedMail {
public:
    struct Part {
        std::string contentType;
        std::string fileName;  // of an attachment
        std::string content;   // transfer encoding undone
    };

    explicit ReceivedMail(std::string_view data);

    // Every header line as (name, value), unfolded, in the order sent.
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    // The first header of that name (compared case-insensitively) with encoded words decoded; empty when missing.
    std::string Header(std::string_view name) const;
    int HeaderCount(std::string_view name) const;
    const std::vector<Part>& parts() const { return parts_; }

private:
    static std::vector<std::pair<std::string, std::string>> ParseHeaders(std::string_view block);
    static Part ParsePart(std::string_view text);

    std::vector<std::pair<std::string, std::string>> headers_;
    std::vector<Part> parts_;
};

}  // namespace testsupport
