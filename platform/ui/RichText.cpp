/*
 * Turns rich-text markup into the plain text the label lays out, and escapes plain text for use
 * inside markup. MarkupPlainText scans once from left to right: TagLength recognises a tag to
 * skip, two entities become their characters, and everything else is copied byte by byte.
 * EscapeMarkup is its inverse for text without tags.
 */
#include "platform/ui/RichText.h"

namespace ui {
namespace {

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The length of the tag at the start of `text`, or 0 when no tag the markup knows starts there.
size_t TagLength(std::string_view text) {
    static constexpr std::string_view kTags[] = {"<color=", "</color>", "<size=", "</size>"};
    for (std::string_view tag : kTags)
        if (StartsWith(text, tag)) {
            // An unclosed tag gives 0, so its '<' is shown as ordinary text; "<size=20>" gives 9.
            const size_t end = text.find('>');
            return end == std::string_view::npos ? 0 : end + 1;
        }
    return 0;
}

}  // namespace

void RichText::SetMarkup(std::string markup) {
    // The plain text is read from the markup before the move empties it.
    text = MarkupPlainText(markup);
    markup_ = std::move(markup);
}

std::string EscapeMarkup(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        // '&' is escaped too, so a literal "&lt;" becomes "&amp;lt;" and reads back unchanged.
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else
            escaped += c;
    }
    return escaped;
}

std::string MarkupPlainText(std::string_view markup) {
    std::string plain;
    int hiddenDepth = 0;  // inside <size=0>
    int sizeDepth = 0;
    for (size_t i = 0; i < markup.size();) {
        const std::string_view rest = markup.substr(i);
        if (const size_t tag = TagLength(rest)) {
            if (StartsWith(rest, "<size=")) {
                ++sizeDepth;
                // Any size tag nested in a hidden span deepens it, so the inner closing tag does
                // not reveal the rest.
                if (hiddenDepth > 0 || rest.substr(0, tag) == "<size=0>") ++hiddenDepth;
            } else if (StartsWith(rest, "</size>") && sizeDepth > 0) {
                --sizeDepth;
                if (hiddenDepth > 0) --hiddenDepth;
            }
            i += tag;
            continue;
        }
        std::string_view piece = rest.substr(0, 1);
        size_t used = 1;
        if (StartsWith(rest, "&lt;")) {
            piece = "<";
            used = 4;
        } else if (StartsWith(rest, "&amp;")) {
            piece = "&";
            used = 5;
        }
        if (hiddenDepth == 0) plain += piece;
        i += used;
    }
    return plain;
}

}  // namespace ui
