// room_server_load: a load tool for quiz-server. Starts the server as a child process pinned to one core, spreads
// many WebSocket clients over several threads (each its own io_context, kept off the server's core), and reports
//   - the memory per idle connection: server VmRSS with every client connected (Hello answered) minus VmRSS with
//     none, divided by the client count;
//   - the relay latency of a remote call (4 KiB text argument, target Others, one per client every period), from
//     the sender queueing it to another member of its room reading it: median, p99 and max, and the calls lost
//     (receipts expected from the members' counts but never read);
//   - with --chat 1, the same for a chat line (one per client every period, beside its remote call, on a chat link
//     of its own that presents the chat token its room connection got), and the lines lost; each thread drives
//     the chat links of its own clients;
//   - with --voice 1, the relay delay of a voice frame: every client logs in on a voice link of its own with the
//     tokens its room connection got and joins its room's channel with audio, and --talkers of each room send a
//     frame of a 60-byte Opus payload every 20 ms; the delay runs from the talker queueing a frame to another
//     member of its room reading it (median, p99, max), and the frames lost;
//   - with --flooders N, N more clients, each alone in a room of its own, send empty remote calls as fast as the
//     server takes them for the whole run (a thread each, blocking writes), and the calls they got in are counted:
//     the relay figures above then show what such a flood does to the other rooms, and a newcomer connecting every
//     half second times its wait for the welcome;
//   - the server's CPU and memory under load, and the tool's own CPU and event-loop delay, so that a tool that
//     cannot keep up shows as such.
// Everything talks to 127.0.0.1 only, and a run is bounded (at most 60 s of load, 20,000 clients). Usage:
//   room_server_load [--clients N] [--rooms R] [--seconds S] [--period-ms P] [--server PATH] [--cpu C[,C...]]
//                    [--threads T] [--chat 0|1] [--voice 0|1] [--talkers N] [--flooders N]
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/CallFlooder.h"
#include "bench/support/ChatLoadPeer.h"
#include "bench/support/VoiceLoadPeer.h"
#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/RoomMessageCodec.h"
#include "platform/net/voice/VoiceNames.h"

#ifndef QUIZ_SERVER_BINARY
#define QUIZ_SERVER_BINARY "quiz-server"
#endif

extern char** environ;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using bench::LoadTally;

constexpr size_t kArgumentBytes = 4096;
constexpr int kMaxConnecting = 64;  // handshakes in flight at once, per thread
constexpr auto kLoopTick = std::chrono::milliseconds(5);  // how often each thread measures its own delay

struct Options {
    int clients = 200;
    int rooms = 20;
    int seconds = 10;
    int periodMs = 2000;
    std::vector<int> cpus{0};  // the server's cores; it runs one event-loop thread on each
    int threads = 2;
    bool chat = false;
    bool voice = false;
    int talkers = 2;  // per room, with --voice 1
    int flooders = 0;
    std::string server = QUIZ_SERVER_BINARY;
};

// "3" or "2,3"; empty when malformed.
std::vector<int> ParseCpus(const std::string& text) {
    std::vector<int> cpus;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        if (item.empty() || item.find_first_not_of("0123456789") != std::string::npos) return {};
        cpus.push_back(std::atoi(item.c_str()));
    }
    return cpus;
}

std::string CpuList(const std::vector<int>& cpus) {
    std::string text;
    for (int cpu : cpus) text += (text.empty() ? "" : ",") + std::to_string(cpu);
    return text;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--server") options.server = value;
        else if (name == "--clients") options.clients = std::atoi(value.c_str());
        else if (name == "--rooms") options.rooms = std::atoi(value.c_str());
        else if (name == "--seconds") options.seconds = std::atoi(value.c_str());
        else if (name == "--period-ms") options.periodMs = std::atoi(value.c_str());
        else if (name == "--cpu") options.cpus = ParseCpus(value);
        else if (name == "--threads") options.threads = std::atoi(value.c_str());
        else if (name == "--chat" && (value == "0" || value == "1")) options.chat = value == "1";
        else if (name == "--voice" && (value == "0" || value == "1")) options.voice = value == "1";
        else if (name == "--talkers") options.talkers = std::atoi(value.c_str());
        else if (name == "--flooders") options.flooders = std::atoi(value.c_str());
        else return std::nullopt;
    }
    if (argc % 2 == 0 || options.clients < 2 || options.clients > 20000 || options.rooms < 1 ||
        options.rooms > options.clients || options.seconds < 1 || options.seconds > 60 || options.periodMs < 10 ||
        options.threads < 1 || options.threads > 64 || options.cpus.empty() || options.talkers < 0 ||
        options.flooders < 0 || options.flooders > 64)
        return std::nullopt;
    return options;
}

// What `server --help` prints (empty when it cannot run).
std::string HelpOf(const std::string& server) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string program = server, option = "--help";
    char* argv[] = {program.data(), option.data(), nullptr};
    pid_t pid = -1;
    const bool spawned = posix_spawn(&pid, server.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    std::string help;
    char bytes[4096];
    for (ssize_t got; spawned && (got = ::read(ends[0], bytes, sizeof bytes)) > 0;) help.append(bytes, got);
    ::close(ends[0]);
    if (spawned) ::waitpid(pid, nullptr, 0);
    return help;
}

// quiz-server under `taskset -c CPU`, its log discarded, its first line read for the port.
class Server {
public:
    Server(const Options& options) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // Every client comes from 127.0.0.1: the limit per address is the whole limit.
        const std::string connections =
            std::to_string(options.clients * (1 + options.chat + options.voice) + options.flooders + 16);
        std::vector<std::string> args{"taskset", "-c", CpuList(options.cpus), options.server, "--port", "0",
                                      "--bind", "127.0.0.1", "--max-connections", connections};
        // An earlier build, to compare with, may have no limit per address.
        if (HelpOf(options.server).find("--max-connections-per-address") != std::string::npos)
            args.insert(args.end(), {"--max-connections-per-address", connections});
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&pid_, "taskset", &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ends[1]);
        std::string line;
        char c = 0;
        pollfd readable{ends[0], POLLIN, 0};
        while (::poll(&readable, 1, 10000) > 0 && ::read(ends[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(ends[0]);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.starts_with(prefix)) port_ = static_cast<uint16_t>(std::atoi(line.c_str() + prefix.size()));
    }
    ~Server() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);  // taskset execs the server, so this is the server's pid
        for (int waited = 0; waited < 500; ++waited) {
            if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
            ::usleep(10000);
        }
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    uint16_t Port() const { return port_; }
    long RssKiB() const { return StatusKiB("VmRSS:"); }
    long PeakRssKiB() const { return StatusKiB("VmHWM:"); }

    // User plus system CPU time so far, in seconds.
    double CpuSeconds() const {
        std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        const size_t end = line.rfind(')');
        if (end == std::string::npos) return -1;
        std::istringstream fields(line.substr(end + 2));
        std::string field;
        for (int i = 3; i < 14; ++i) fields >> field;  // state (field 3) up to cmajflt (field 13)
        double user = 0, system = 0;
        fields >> user >> system;
        return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }

private:
    long StatusKiB(const std::string& key) const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(key)) return std::atol(line.c_str() + key.size());
        return -1;
    }

    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

class Client {
public:
    Client(asio::io_context& io, LoadTally& tally, int roomSize)
        : ws_(io), timer_(io), outbox_(ws_, failed_), tally_(tally), roomSize_(roomSize) {}

    void Connect(uint16_t port, std::function<void()> done) {
        const tcp::endpoint server(asio::ip::make_address("127.0.0.1"), port);
        beast::get_lowest_layer(ws_).async_connect(server, [this, port, done](beast::error_code error) {
            if (error) return Fail(done);
            // Nagle's algorithm off on the tool's side, so that only the server's own delays are measured.
            beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), error);
            ws_.async_handshake("127.0.0.1:" + std::to_string(port), "/", [this, done](beast::error_code error) {
                if (error) return Fail(done);
                ++tally_.open;
                ws_.text(true);
                ws_.auto_fragment(false);
                Read();
                Send(net::msg::Hello{"quiz-load", "1", net::NewDeviceKey()});
                done();
            });
        });
    }

    void Join(const std::string& room, const std::string& nickName) {
        room_ = room;
        nickName_ = nickName;
        net::RoomOptions options;
        options.SetMaxPlayers(roomSize_);
        Send(net::msg::JoinOrCreateRoom{room, options, nickName});
    }

    // A chat link of its own, once the room connection has a chat token; it joins the room's channel.
    void StartChat(uint16_t port) {
        port_ = port;
        chat_ = std::make_unique<bench::ChatLoadPeer>(ws_.get_executor(), tally_);
        Send(net::msg::RequestChatToken{});
    }

    // A voice link of its own, once the room connection has a login token; it joins the room's channel with audio.
    void StartVoice(uint16_t port, bool talker) {
        port_ = port;
        talker_ = talker;
        voice_ = std::make_unique<bench::VoiceLoadPeer>(ws_.get_executor(), tally_, [this] {
            Send(net::msg::RequestVoiceToken{"connect", "", net::RoomChannelOf(room_)});
        });
        Send(net::msg::RequestVoiceToken{"login", net::PlayerNameOf(nickName_), ""});
    }
    // A talker's frames from `first` on, every 20 ms until `until`.
    void Talk(Clock::time_point first, Clock::time_point until) {
        if (voice_ && talker_) voice_->Talk(first, until, players_ - 1);
    }

    // One remote call (and chat line) after `first` and then every period, until `until`.
    void SendEvery(Clock::duration first, Clock::duration period, Clock::time_point until) {
        timer_.expires_after(first);
        timer_.async_wait([this, period, until](beast::error_code error) {
            const Clock::time_point now = Clock::now();
            if (error || now >= until || failed_) return;
            std::string text = std::to_string(now.time_since_epoch().count()) + " ";
            text.resize(kArgumentBytes, 'x');
            Send(net::msg::SendRpc{1, "Progress", net::MakeRpcArgs(text), net::RpcTarget::Others});
            if (tally_.InWindow(now)) tally_.expectedReceipts += players_ - 1;
            if (chat_) chat_->Publish(players_ - 1);
            SendEvery(period, period, until);
        });
    }

    void Close() {
        if (chat_) chat_->Close();
        if (voice_) voice_->Close();
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

private:
    void Fail(const std::function<void()>& done) {
        ++tally_.failed;
        failed_ = true;
        done();
    }

    void Send(const net::msg::ClientMessage& message) {
        outbox_.Send(net::EncodeRoomMessage(message));
    }

    void Read() {
        ws_.async_read(buffer_, [this](beast::error_code error, size_t) {
            if (error) {
                failed_ = true;
                return;
            }
            const Clock::time_point arrived = Clock::now();
            const std::string_view text(static_cast<const char*>(buffer_.data().data()), buffer_.size());
            OnMessage(text, arrived);
            buffer_.consume(buffer_.size());
            Read();
        });
    }

    void OnMessage(std::string_view text, Clock::time_point arrived) {
        if (tally_.TimeReceipt(text, R"({"type":"rpcRelayed")", R"("args":[")", arrived, tally_.latenciesUs)) return;
        std::string error;
        const auto message = net::DecodeServerMessage(text, error);
        if (!message) return;
        if (std::holds_alternative<net::msg::Welcome>(*message)) {
            ++tally_.welcomed;
        } else if (const auto* entered = std::get_if<net::msg::RoomEntered>(&*message)) {
            SetPlayers(static_cast<int>(entered->players.size()));
        } else if (const auto* token = std::get_if<net::msg::ChatToken>(&*message)) {
            if (chat_) chat_->Connect(port_, nickName_, room_, token->token);
        } else if (const auto* voiceToken = std::get_if<net::msg::VoiceToken>(&*message)) {
            if (!voice_ || voiceToken->token.empty()) return;
            if (voiceToken->purpose == "login")
                voice_->Login(port_, net::PlayerNameOf(nickName_), net::RoomChannelOf(room_), voiceToken->token);
            else
                voice_->Join(voiceToken->token);
        } else if (std::holds_alternative<net::msg::PlayerEntered>(*message)) {
            SetPlayers(players_ + 1);
        }
    }

    void SetPlayers(int players) {
        if (players_ < roomSize_ && players >= roomSize_) ++tally_.seated;
        players_ = players;
    }

    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    bench::Outbox outbox_;  // writes nothing once failed_ is set
    LoadTally& tally_;
    int roomSize_;
    int players_ = 0;
    std::string room_, nickName_;
    uint16_t port_ = 0;
    std::unique_ptr<bench::ChatLoadPeer> chat_;
    std::unique_ptr<bench::VoiceLoadPeer> voice_;
    bool talker_ = false;
    bool failed_ = false;
};

// One thread of the tool: its own io_context and its share of the clients. It times its own loop: a timer due
// every kLoopTick records how late it ran, the delay every client of this thread suffers on top of the server's.
class Worker {
public:
    Worker() : guard_(asio::make_work_guard(io_)), tick_(io_) {}
    ~Worker() { Stop(); }

    void Add(int roomSize) { clients_.push_back(std::make_unique<Client>(io_, tally_, roomSize)); }
    void Start() { thread_ = std::thread([this] { io_.run(); }); }
    // Runs `work` on this thread.
    template <class Work> void Post(Work work) { asio::post(io_, std::move(work)); }
    void Stop() {
        guard_.reset();
        io_.stop();
        if (thread_.joinable()) thread_.join();
    }

    LoadTally& Counts() { return tally_; }
    std::vector<std::unique_ptr<Client>>& Clients() { return clients_; }

    // Connects every client, kMaxConnecting at a time.
    void ConnectAll(uint16_t port) {
        Post([this, port] {
            for (int i = 0; i < kMaxConnecting; ++i) ConnectNext(port);
        });
    }
    void TimeTheLoop() {
        Post([this] { Tick(Clock::now() + kLoopTick); });
    }

private:
    void ConnectNext(uint16_t port) {
        if (next_ < clients_.size()) clients_[next_++]->Connect(port, [this, port] { ConnectNext(port); });
    }
    void Tick(Clock::time_point due) {
        tick_.expires_at(due);
        tick_.async_wait([this, due](beast::error_code error) {
            if (error) return;
            const Clock::time_point now = Clock::now();
            if (tally_.InWindow(now))
                tally_.loopDelaysUs.push_back(std::chrono::duration<double, std::micro>(now - due).count());
            Tick(now + kLoopTick);
        });
    }

    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    asio::steady_timer tick_;
    LoadTally tally_;
    std::vector<std::unique_ptr<Client>> clients_;
    size_t next_ = 0;
    std::thread thread_;
};

// Waits until `done` holds or the deadline passes; false on the deadline. The workers run meanwhile.
bool WaitUntil(Clock::time_point deadline, const std::function<bool()>& done) {
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

double OwnCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Percentile(std::vector<double>& sorted, double fraction) {
    const size_t at = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1));
    return sorted[at];
}

// Keeps the load tool off the server's cores when there are others.
void AvoidCpus(const std::vector<int>& cpus) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return;
    cpu_set_t rest = set;
    for (int cpu : cpus) CPU_CLR(cpu, &rest);
    if (CPU_COUNT(&rest) > 0) sched_setaffinity(0, sizeof rest, &rest);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: room_server_load [--clients N (2-20000)] [--rooms R] [--seconds S (1-60)] "
                     "[--period-ms P] [--server PATH] [--cpu C[,C...]] [--threads T (1-64)] [--chat 0|1] "
                     "[--voice 0|1] [--talkers N] [--flooders N (0-64)]\n");
        return 2;
    }
    const int roomSize = (options->clients + options->rooms - 1) / options->rooms;
    AvoidCpus(options->cpus);
    Server server(*options);
    if (server.Port() == 0) {
        std::fprintf(stderr, "room_server_load: %s did not start\n", options->server.c_str());
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const long rssNone = server.RssKiB();

    // Client i runs on thread i % threads and sits in room i % rooms, so each room spans several threads.
    std::vector<std::unique_ptr<Worker>> workers;
    for (int t = 0; t < options->threads; ++t) workers.push_back(std::make_unique<Worker>());
    for (int i = 0; i < options->clients; ++i) workers[static_cast<size_t>(i % options->threads)]->Add(roomSize);
    for (auto& worker : workers) worker->Start();
    const auto sum = [&](std::atomic<int> LoadTally::*counter) {
        int total = 0;
        for (auto& worker : workers) total += worker->Counts().*counter;
        return total;
    };

    // Connect and say Hello.
    const Clock::time_point setupDeadline = Clock::now() + std::chrono::seconds(60);
    for (auto& worker : workers) worker->ConnectAll(server.Port());
    const auto everyone = [&] { return sum(&LoadTally::welcomed) + sum(&LoadTally::failed) >= options->clients; };
    if (!WaitUntil(setupDeadline, everyone) || sum(&LoadTally::failed) > 0) {
        std::fprintf(stderr, "room_server_load: %d connected, %d failed\n", sum(&LoadTally::welcomed),
                     sum(&LoadTally::failed));
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const long rssIdle = server.RssKiB();

    // Fill the rooms.
    for (int t = 0; t < options->threads; ++t)
        workers[static_cast<size_t>(t)]->Post([&, t] {
            auto& clients = workers[static_cast<size_t>(t)]->Clients();
            for (size_t k = 0; k < clients.size(); ++k) {
                const int i = static_cast<int>(k) * options->threads + t;
                clients[k]->Join("load-" + std::to_string(i % options->rooms), "p" + std::to_string(i));
            }
        });
    const int fullRooms = options->clients % options->rooms ? options->clients % options->rooms : options->rooms;
    if (!WaitUntil(setupDeadline, [&] { return sum(&LoadTally::seated) >= fullRooms * roomSize; })) {
        std::fprintf(stderr, "room_server_load: %d clients seated of %d\n", sum(&LoadTally::seated),
                     fullRooms * roomSize);
        return 1;
    }

    // With chat, a chat link per client, each on its client's thread.
    if (options->chat) {
        for (auto& worker : workers)
            worker->Post([&worker = *worker, port = server.Port()] {
                for (auto& client : worker.Clients()) client->StartChat(port);
            });
        const auto linked = [&] {
            return sum(&LoadTally::chatReady) + sum(&LoadTally::chatFailed) >= options->clients;
        };
        if (!WaitUntil(setupDeadline, linked) || sum(&LoadTally::chatFailed) > 0) {
            std::fprintf(stderr, "room_server_load: %d chat links ready, %d failed\n", sum(&LoadTally::chatReady),
                         sum(&LoadTally::chatFailed));
            return 1;
        }
    }

    // With voice, a voice link per client, each on its client's thread; client i talks when i / rooms < talkers.
    if (options->voice) {
        for (int t = 0; t < options->threads; ++t)
            workers[static_cast<size_t>(t)]->Post([&, t] {
                auto& clients = workers[static_cast<size_t>(t)]->Clients();
                for (size_t k = 0; k < clients.size(); ++k) {
                    const int i = static_cast<int>(k) * options->threads + t;
                    clients[k]->StartVoice(server.Port(), i / options->rooms < options->talkers);
                }
            });
        const auto linked = [&] {
            return sum(&LoadTally::voiceReady) + sum(&LoadTally::voiceFailed) >= options->clients;
        };
        if (!WaitUntil(setupDeadline, linked) || sum(&LoadTally::voiceFailed) > 0) {
            std::fprintf(stderr, "room_server_load: %d voice links ready, %d failed\n", sum(&LoadTally::voiceReady),
                         sum(&LoadTally::voiceFailed));
            return 1;
        }
    }

    std::vector<std::unique_ptr<bench::CallFlooder>> flooders;
    for (int i = 0; i < options->flooders; ++i) {
        flooders.push_back(std::make_unique<bench::CallFlooder>(server.Port(), "flood-" + std::to_string(i)));
        if (!flooders.back()->Ready()) {
            std::fprintf(stderr, "room_server_load: flooder %d did not get into its room\n", i);
            return 1;
        }
    }

    // Each client sends every period, at a random phase; the first period is a warm-up, the window follows.
    const auto period = std::chrono::milliseconds(options->periodMs);
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(100);
    const Clock::time_point windowStart = start + period;
    const Clock::time_point until = start + std::chrono::seconds(options->seconds);
    for (auto& worker : workers)
        worker->Post([&worker = *worker, start, windowStart, until, period, periodMs = options->periodMs] {
            worker.Counts().windowStart = windowStart;
            worker.Counts().windowEnd = until;
            std::mt19937 random(static_cast<unsigned>(worker.Clients().size()) + 7);
            std::uniform_int_distribution<int> phase(0, periodMs - 1);
            std::uniform_int_distribution<int> framePhase(0, 19);
            for (auto& client : worker.Clients()) {
                client->SendEvery(start - Clock::now() + std::chrono::milliseconds(phase(random)), period, until);
                client->Talk(start + std::chrono::milliseconds(framePhase(random)), until);
            }
            worker.TimeTheLoop();
        });
    for (auto& flooder : flooders) flooder->Start(until);
    std::vector<double> welcomesUs;
    std::thread newcomers;
    if (!flooders.empty())
        newcomers = std::thread([&welcomesUs, port = server.Port(), windowStart, until] {
            for (auto at = windowStart; at < until; at += std::chrono::milliseconds(500)) {
                std::this_thread::sleep_until(at);
                welcomesUs.push_back(bench::CallFlooder::TimeWelcome(port));
            }
        });
    std::this_thread::sleep_until(windowStart);
    const double serverCpuBefore = server.CpuSeconds();
    const double toolCpuBefore = OwnCpuSeconds();
    std::this_thread::sleep_until(until);
    const double windowSeconds = std::chrono::duration<double>(Clock::now() - windowStart).count();
    const double serverCpu = (server.CpuSeconds() - serverCpuBefore) / windowSeconds;
    const double toolCpu = (OwnCpuSeconds() - toolCpuBefore) / windowSeconds;
    const long rssLoaded = server.RssKiB();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // the last receipts of the window arrive
    for (auto& worker : workers) worker->Stop();
    long flooded = 0;
    for (auto& flooder : flooders) flooded += flooder->Sent();
    flooders.clear();
    if (newcomers.joinable()) newcomers.join();

    std::vector<double> samples, chatSamples, voiceSamples, loopDelays;
    long expected = 0, expectedChat = 0, expectedVoice = 0;
    for (auto& worker : workers) {
        LoadTally& tally = worker->Counts();
        samples.insert(samples.end(), tally.latenciesUs.begin(), tally.latenciesUs.end());
        loopDelays.insert(loopDelays.end(), tally.loopDelaysUs.begin(), tally.loopDelaysUs.end());
        chatSamples.insert(chatSamples.end(), tally.chatLatenciesUs.begin(), tally.chatLatenciesUs.end());
        expected += tally.expectedReceipts;
        expectedChat += tally.expectedChatReceipts;
        voiceSamples.insert(voiceSamples.end(), tally.voiceLatenciesUs.begin(), tally.voiceLatenciesUs.end());
        expectedVoice += tally.expectedVoiceReceipts;
        for (auto& client : worker->Clients()) client->Close();
    }
    if (samples.empty() || loopDelays.empty()) {
        std::fprintf(stderr, "room_server_load: no remote call was relayed\n");
        return 1;
    }
    if (options->chat && chatSamples.empty()) {
        std::fprintf(stderr, "room_server_load: no chat line was delivered\n");
        return 1;
    }
    if (options->voice && options->talkers > 0 && voiceSamples.empty()) {
        std::fprintf(stderr, "room_server_load: no voice frame was relayed\n");
        return 1;
    }
    std::sort(samples.begin(), samples.end());
    std::sort(loopDelays.begin(), loopDelays.end());
    std::printf("clients %d, rooms %d (up to %d each), server on cpu %s, one call of %zu bytes per client every %d ms, "
                "%d tool threads\n",
                options->clients, options->rooms, roomSize, CpuList(options->cpus).c_str(), kArgumentBytes,
                options->periodMs,
                options->threads);
    std::printf("relay latency over %zu receipts: median %.0f us, p99 %.0f us, max %.0f us; lost %ld of %ld\n",
                samples.size(), Percentile(samples, 0.5), Percentile(samples, 0.99), samples.back(),
                expected - static_cast<long>(samples.size()), expected);
    if (options->chat) {
        std::sort(chatSamples.begin(), chatSamples.end());
        std::printf("chat line delivery over %zu receipts: median %.0f us, p99 %.0f us, max %.0f us; lost %ld of %ld\n",
                    chatSamples.size(), Percentile(chatSamples, 0.5), Percentile(chatSamples, 0.99), chatSamples.back(),
                    expectedChat - static_cast<long>(chatSamples.size()), expectedChat);
    }
    if (!voiceSamples.empty()) {
        std::sort(voiceSamples.begin(), voiceSamples.end());
        std::printf("voice frame relay (%d talkers per room, a frame every 20 ms) over %zu receipts: median %.0f us, "
                    "p99 %.0f us, max %.0f us; lost %ld of %ld\n",
                    options->talkers, voiceSamples.size(), Percentile(voiceSamples, 0.5),
                    Percentile(voiceSamples, 0.99), voiceSamples.back(),
                    expectedVoice - static_cast<long>(voiceSamples.size()), expectedVoice);
    }
    if (options->flooders > 0) {
        const auto unwelcomed = std::count(welcomesUs.begin(), welcomesUs.end(), -1.0);
        std::sort(welcomesUs.begin(), welcomesUs.end());
        std::printf("call flood: %d clients alone in their rooms got %ld empty calls in (%.0f per second); a "
                    "newcomer's welcome over %zu tries: median %.0f us, max %.0f us, %ld got none\n",
                    options->flooders, flooded, static_cast<double>(flooded) / options->seconds, welcomesUs.size(),
                    Percentile(welcomesUs, 0.5), welcomesUs.back(), static_cast<long>(unwelcomed));
    }
    std::printf("server VmRSS: %ld KiB with none, %ld KiB with %d idle, %ld KiB under load, peak %ld KiB\n", rssNone,
                rssIdle, options->clients, rssLoaded, server.PeakRssKiB());
    std::printf("CPU while sending: server %.0f%% of one core (on %zu), load tool %.0f%% of one core over %d threads\n",
                serverCpu * 100, options->cpus.size(), toolCpu * 100, options->threads);
    std::printf("load tool's event-loop delay: median %.0f us, p99 %.0f us, max %.0f us\n",
                Percentile(loopDelays, 0.5), Percentile(loopDelays, 0.99), loopDelays.back());
    std::printf("memory per idle connection: %.1f KiB\n",
                static_cast<double>(rssIdle - rssNone) / options->clients);
    return 0;
}
