/*
 * Sends each line to the installed sink, or to stderr with a level prefix when none is set. One
 * mutex guards both writing and swapping the sink.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex sinkMutex;
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    // The lock is held while the sink runs, so a sink must not log or call SetSink itself.
    std::lock_guard lock(sinkMutex);
    if (auto& sink = CurrentSink()) {
        sink(level, line);
        return;
    }
    // A string_view need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(sinkMutex);
    std::swap(CurrentSink(), sink);
    return sink;
}

}  // namespace engine
