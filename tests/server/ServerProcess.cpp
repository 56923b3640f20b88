/*
 * Starts the server with posix_spawn, its stdout on a pipe and its stderr in a temp file, and
 * watches it from outside. The public constructor waits for the first stdout line to learn the
 * port; Run skips that and waits for the exit instead. The process id is shared state: above 0 it
 * names a child not yet reaped, and -1 means there is none to signal or wait for.
 */
#include "tests/server/ServerProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <fstream>
#include <thread>

#include "platform/io/Files.h"
#include "tests/support/TempFolders.h"

extern char** environ;

namespace servertest {
namespace {

using Clock = std::chrono::steady_clock;

int Remaining(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Never negative, because poll takes a negative timeout as waiting without end.
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// Delegating first makes the object complete before the body runs, so the destructor still kills
// the child if something below throws.
ServerProcess::ServerProcess(const std::vector<std::string>& args) : ServerProcess(NotStarted{}) {
    std::vector<std::string> all{"--port", "0"};
    all.insert(all.end(), args.begin(), args.end());
    Spawn(std::move(all));
    const std::string first = ReadFirstLine(std::chrono::seconds(10));
    const std::string prefix = "listening on 127.0.0.1:";
    if (first.starts_with(prefix)) port_ = static_cast<uint16_t>(std::stoi(first.substr(prefix.size())));
}

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (stdoutPipe_ >= 0) ::close(stdoutPipe_);
    std::error_code ignored;
    std::filesystem::remove(logFile_, ignored);
}

ServerProcess::ServerProcess(NotStarted) : logFile_(io::UniqueTempPath("quiz-server-log")) {}

void ServerProcess::Spawn(std::vector<std::string> args) {
    int pipeEnds[2];
    // With close-on-exec the child keeps neither pipe end itself; the copy that dup2 makes on its
    // stdout does not inherit the flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    args.insert(args.begin(), QUIZ_SERVER_BINARY);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, QUIZ_SERVER_BINARY, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The parent's write end is closed by now, so reading meets end of file once the child's
    // stdout is gone, instead of waiting for the limit.
    stdoutPipe_ = pipeEnds[0];
}

std::string ServerProcess::ReadFirstLine(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    std::string line;
    char c = 0;
    pollfd readable{stdoutPipe_, POLLIN, 0};
    // Reads byte by byte so that nothing after the newline is consumed. The time limit covers the
    // whole line, not each byte; on timeout or end of file the part read so far is returned.
    while (::poll(&readable, 1, Remaining(deadline)) > 0 && ::read(stdoutPipe_, &c, 1) == 1 && c != '\n')
        line += c;
    return line;
}

void ServerProcess::Signal(int signal) const {
    if (pid_ > 0) ::kill(pid_, signal);
}

std::optional<int> ServerProcess::WaitForExit(std::chrono::milliseconds limit) {
    const Clock::time_point deadline = Clock::now() + limit;
    while (pid_ > 0) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is reaped, so its id may be given to another process; forgetting it keeps
            // Signal and the destructor from hitting that one.
            pid_ = -1;
            if (WIFEXITED(status)) return WEXITSTATUS(status);
            // Ended by a signal: there is no exit code to report.
            return std::nullopt;
        }
        if (Clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

long ServerProcess::StatusKiB(const std::string& key) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    // A line such as "VmRSS:    5120 kB" gives 5120: atol skips the blanks after the key and stops
    // at the unit.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key)) return std::atol(line.c_str() + key.size());
    return 0;
}

std::string ServerProcess::Log() const { return io::Files::ReadAll(logFile_).value_or(""); }

int ServerProcess::LogCount(const std::string& fragment) const {
    const std::string log = Log();
    int count = 0;
    for (size_t at = log.find(fragment); at != std::string::npos; at = log.find(fragment, at + fragment.size()))
        ++count;
    return count;
}

ServerProcess::Outcome ServerProcess::Run(const std::vector<std::string>& args, std::chrono::milliseconds limit) {
    // No port arguments are added here, so a run gets exactly the arguments of the caller.
    ServerProcess process{NotStarted{}};
    process.Spawn(args);
    Outcome outcome;
    outcome.exitCode = process.WaitForExit(limit);
    outcome.errors = process.Log();
    return outcome;
}

}  // namespace servertest
