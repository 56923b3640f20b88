/*
 * Takes a raw mail apart in the constructor: the first blank line separates headers from body, and
 * the boundary named in Content-Type cuts the body into parts. ParseHeaders serves the mail and
 * each part alike, and ParsePart chooses the decoder by transfer encoding. Header values are
 * stored as sent, and encoded words are decoded only when Header is called. ParsePart does not
 * descend into a multipart inside a part.
 */
#include "tests/support/ReceivedMail.h"

#include <strings.h>

#include <cctype>

#include "tests/support/MailDecoding.h"

namespace testsupport {
namespace {

using Headers = std::vector<std::pair<std::string, std::string>>;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool SameName(std::string_view a, std::string_view b) {
    // The sizes are compared first because strncasecmp looks at a.size() characters only, and a
    // view need not end in a NUL.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

std::string Find(const Headers& headers, std::string_view name) {
    for (const auto& [key, value] : headers)
        if (SameName(key, name)) return value;
    return {};
}

// The value of `key` in a header value such as `attachment; filename="round.png"`, without quotes.
std::string Parameter(const std::string& value, const std::string& key) {
    // The search runs on a lowercase copy, so key must be lowercase; positions match the original,
    // whose case is kept. In `attachment; filename="round.png"` the key is at 12 and the value
    // starts at 12 + 8 + 1 = 21.
    const size_t at = Lower(value).find(key + "=");
    if (at == std::string::npos) return {};
    std::string found = value.substr(at + key.size() + 1);
    found = found.substr(0, found.find(';'));
    if (found.size() >= 2 && found.front() == '"' && found.back() == '"') found = found.substr(1, found.size() - 2);
    return found;
}

}  // namespace

ReceivedMail::ReceivedMail(std::string_view data) {
    // Without a blank line split is npos: everything is parsed as headers and no parts are found.
    const size_t split = data.find("\r\n\r\n");
    headers_ = ParseHeaders(data.substr(0, split));
    const std::string delimiter = "--" + Parameter(Find(headers_, "Content-Type"), "boundary");
    for (size_t at = data.find(delimiter, split); at != std::string_view::npos;) {
        const size_t lineEnd = data.find("\r\n", at);
        if (data.substr(at + delimiter.size(), 2) == "--" || lineEnd == std::string_view::npos) break;  // the last one
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // part's content.
        const size_t next = data.find("\r\n" + delimiter, lineEnd);
        if (next == std::string_view::npos) break;
        parts_.push_back(ParsePart(data.substr(lineEnd + 2, next - lineEnd - 2)));
        // Skips that line break, so at points to a delimiter again, as the top of the loop
        // expects.
        at = next + 2;
    }
}

std::string ReceivedMail::Header(std::string_view name) const { return DecodeHeaderWords(Find(headers_, name)); }

// Header returns just the first match, so a header sent twice shows up here.
int ReceivedMail::HeaderCount(std::string_view name) const {
    int count = 0;
    for (const auto& [key, value] : headers_)
        if (SameName(key, name)) ++count;
    return count;
}

Headers ReceivedMail::ParseHeaders(std::string_view block) {
    Headers headers;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find("\r\n", start);
        if (end == std::string_view::npos) end = block.size();
        const std::string_view line = block.substr(start, end - start);
        start = end + 2;
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
            // The line break goes but the leading blank stays: "Subject: a" followed by " b" gives
            // "a b".
            headers.back().second += line;  // a folded continuation
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const size_t valueStart = line.find_first_not_of(' ', colon + 1);
        const std::string_view value = valueStart == std::string_view::npos ? "" : line.substr(valueStart);
        headers.emplace_back(line.substr(0, colon), value);
    }
    return headers;
}

ReceivedMail::Part ReceivedMail::ParsePart(std::string_view text) {
    const size_t split = text.find("\r\n\r\n");
    const Headers headers = ParseHeaders(text.substr(0, split));
    // A part without a blank line is all headers and has empty content.
    const std::string_view content = split == std::string_view::npos ? "" : text.substr(split + 4);
    const std::string encoding = Lower(Find(headers, "Content-Transfer-Encoding"));
    Part part{Find(headers, "Content-Type"), Parameter(Find(headers, "Content-Disposition"), "filename"), {}};
    if (encoding == "base64") part.content = DecodeBase64(content);
    else if (encoding == "quoted-printable") part.content = DecodeQuotedPrintable(content);
    else part.content = std::string(content);
    return part;
}

}  // namespace testsupport
