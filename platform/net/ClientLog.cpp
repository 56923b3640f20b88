/*
 * Makes client-chosen text fit for one log line and rations how many lines a client may cause.
 * LogText does the first alone, without shared state. Admits decides on a line and counts it under
 * its cause; Summarize later reports and clears the held-back counts, both under the one mutex.
 */
#include "platform/net/ClientLog.h"

#include <cstdio>

#include "platform/text/Utf8.h"

namespace net {
namespace {

// Longer client strings are cut to this many code points.
constexpr size_t kLoggedCodePoints = 64;

void AppendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

}  // namespace

thread_local ClientLog* ClientLog::current_ = nullptr;

std::string LogText(std::string_view text) {
    std::string out;
    size_t pos = 0;
    for (size_t codePoints = 0; pos < text.size() && codePoints < kLoggedCodePoints; ++codePoints) {
        const size_t start = pos;
        const char32_t c = text::NextCodePoint(text, pos);
        const std::string_view bytes = text.substr(start, pos - start);
        // The decoder gives the replacement character for malformed bytes too, so the bytes
        // consumed tell the cases apart: a real U+FFFD passes through, a stray byte FF is written
        // as \xff.
        if (c == text::kReplacementCharacter && bytes != "\xEF\xBF\xBD") {
            for (const char byte : bytes) AppendEscape(out, "\\x%02x", static_cast<unsigned char>(byte));
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, "\\x%02x", static_cast<unsigned>(c));
        } else if ((c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029) {
            // C1 controls (one of them starts an escape sequence on its own) and the Unicode line breaks.
            AppendEscape(out, "\\u%04x", static_cast<unsigned>(c));
        } else {
            out += bytes;
        }
    }
    // Only a cut text has bytes left over: 100 letters give the first 64, then ...(100 bytes).
    if (pos < text.size()) out += "...(" + std::to_string(text.size()) + " bytes)";
    return out;
}

// With five lines allowed, a cause's seventh line returns false and brings heldBack to 2. The
// stored name is a view, so its text must outlive this log.
bool ClientLog::Admits(const Cause& cause) {
    const std::lock_guard lock(mutex_);
    auto count = counts_.begin();
    while (count != counts_.end() && count->cause != cause.name) ++count;
    if (count == counts_.end()) count = counts_.insert(count, Count{cause.name});
    if (count->written < cause.lines) {
        ++count->written;
        return true;
    }
    ++count->heldBack;
    return false;
}

void ClientLog::Summarize() {
    std::string held;
    long total = 0;
    {
        const std::lock_guard lock(mutex_);
        for (Count& count : counts_) {
            if (count.heldBack == 0) continue;
            held += (held.empty() ? "" : ", ") + std::string(count.cause) + " " + std::to_string(count.heldBack);
            // Only the held-back count is cleared; written stays, so a summary gives a cause no
            // fresh lines.
            total += std::exchange(count.heldBack, 0);
        }
    }
    if (total > 0) engine::Log::Warning(who_, ": ", total, " more lines it caused were not logged (", held, ")");
}

}  // namespace net
