#pragma once
// The real quiz-server binary as a child process for tests: on 127.0.0.1 and a free port unless the arguments
// say otherwise, its first line ("listening on ADDR:PORT") read, its log (stderr) kept in a temp file.
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace servertest {

class ServerProcess {
public:
    // Starts `quiz-server --port 0` followed by `args`; Listening() tells whether it came up.
    explicit ServerProcess(const std::vector<std::string>& args = {});
    ~ServerProcess();  // kills it when it still runs
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Listening() const { return port_ != 0; }
    uint16_t Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

    void Signal(int signal) const;
    // The exit code, or nothing when it did not exit normally within `limit`.
    std::optional<int> WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Everything it logged so far.
    std::string Log() const;
    int LogCount(const std::string& fragment) const;
    // Its resident memory now, and the most it has held, in KiB (0 when it is gone).
    long MemoryKiB() const { return StatusKiB("VmRSS:"); }
    long PeakMemoryKiB() const { return StatusKiB("VmHWM:"); }

    // Runs the binary with `args` to its end (bounded by `limit`): the exit code and what it wrote to stderr.
    struct Outcome {
        std::optional<int> exitCode;
        std::string errors;
    };
    static Outcome Run(const std::vector<std::string>& args,
                       std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    struct NotStarted {};
    explicit ServerProcess(NotStarted);
    void Spawn(std::vector<std::string> args);
    std::string ReadFirstLine(std::chrono::milliseconds limit);
    long StatusKiB(const std::string& key) const;  // a line of /proc/PID/status

    pid_t pid_ = -1;
    int stdoutPipe_ = -1;
    uint16_t port_ = 0;
    std::filesystem::path logFile_;
};

}  // namespace servertest
