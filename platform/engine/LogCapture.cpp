/*
 * Takes over the log's sink for its lifetime and stores each line, then puts the former sink back.
 * Captures that overlap must end in reverse order, or a sink pointing to a dead capture could be
 * restored.
 */
#include "platform/engine/LogCapture.h"

#include <cstdio>

namespace engine {

LogCapture::LogCapture(bool echoToStderr) {
    previous_ = Log::SetSink([this, echoToStderr](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
        if (echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences; an empty fragment matches every line.
int LogCapture::Count(std::string_view fragment) const {
    int count = 0;
    for (const auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) ++count;
    return count;
}

}  // namespace engine
