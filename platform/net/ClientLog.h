#pragma once
// What one client can make a server write to its log. Every line a client causes names its cause: the first few
// lines of a cause are written, later ones only counted, and the counts go into one summary line once the client
// is gone. A string the client chose enters a line through LogText: cut short, and with control characters,
// escape sequences and backslashes written as escapes, so it can neither start a line of its own nor forge one.
// The service cores log through the budget of the client whose message is being handled on their thread (a
// Scope); with none in effect (the embedded service, a device's own client), every line is written.
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace net {

// `text`, from a client, as it may stand in a log line.
std::string LogText(std::string_view text);

class ClientLog {
public:
    static constexpr int kLinesPerCause = 5;
    // The cause of a line, by name; events that make up an ordinary session get a larger allowance.
    struct Cause {
        Cause(const char* name, int lines = kLinesPerCause) : name(name), lines(lines) {}
        std::string_view name;
        int lines;
    };

    // `who` starts the summary line ("connection 7").
    explicit ClientLog(std::string who) : who_(std::move(who)) {}
    ~ClientLog() { Summarize(); }
    ClientLog(const ClientLog&) = delete;
    ClientLog& operator=(const ClientLog&) = delete;

    template <class... Parts> void Info(const Cause& cause, const Parts&... parts) {
        if (Admits(cause)) engine::Log::Info(parts...);
    }
    template <class... Parts> void Warning(const Cause& cause, const Parts&... parts) {
        if (Admits(cause)) engine::Log::Warning(parts...);
    }
    // Through the budget of the Scope in effect on this thread.
    template <class... Parts> static void CurrentInfo(const Cause& cause, const Parts&... parts) {
        if (!current_ || current_->Admits(cause)) engine::Log::Info(parts...);
    }
    template <class... Parts> static void CurrentWarning(const Cause& cause, const Parts&... parts) {
        if (!current_ || current_->Admits(cause)) engine::Log::Warning(parts...);
    }
    // Writes the summary of the lines held back, if any; later ones are counted for another.
    void Summarize();

    // Makes `log` the budget of what is logged on this thread until the scope ends.
    class Scope {
    public:
        explicit Scope(ClientLog& log) : outer_(std::exchange(current_, &log)) {}
        ~Scope() { current_ = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ClientLog* outer_;
    };

private:
    struct Count {
        std::string_view cause;
        int written = 0;
        long heldBack = 0;
    };
    bool Admits(const Cause& cause);

    static thread_local ClientLog* current_;
    std::string who_;
    std::mutex mutex_;  // the client's connection and the cores may log from two threads
    std::vector<Count> counts_;  // one per cause: a few
};

}  // namespace net
