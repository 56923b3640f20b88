// room_server_load: a load tool for quiz-server. Starts the server as a child process pinned to one core, opens
// many WebSocket clients on one io_context thread, and reports
//   - the memory per idle connection: server VmRSS with every client connected (Hello answered) minus VmRSS with
//     none, divided by the client count;
//   - the relay latency of a remote call (4 KiB text argument, target Others, one per client every period), from
//     the sender queueing it to another member of its room reading it: median, p99 and max;
//   - with --chat 1, the same for a chat line (one per client every period, on a chat link of its own that
//     presents the chat token its room connection got), relayed alongside the remote calls.
// Everything talks to 127.0.0.1 only. Usage:
//   room_server_load [--clients N] [--rooms R] [--seconds S] [--period-ms P] [--server PATH] [--cpu C] [--chat 0|1]
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/ChatLoadPeer.h"
#include "platform/net/RoomMessageCodec.h"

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

constexpr size_t kArgumentBytes = 4096;
constexpr int kMaxConnecting = 64;  // handshakes in flight at once

struct Options {
    int clients = 200;
    int rooms = 20;
    int seconds = 10;
    int periodMs = 2000;
    int cpu = 0;
    bool chat = false;
    std::string server = QUIZ_SERVER_BINARY;
};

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
        else if (name == "--cpu") options.cpu = std::atoi(value.c_str());
        else if (name == "--chat") options.chat = value == "1";
        else return std::nullopt;
    }
    if (argc % 2 == 0 || options.clients < 2 || options.rooms < 1 || options.rooms > options.clients ||
        options.seconds < 1 || options.seconds > 60 || options.periodMs < 10)
        return std::nullopt;
    return options;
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
        std::vector<std::string> args{"taskset", "-c", std::to_string(options.cpu), options.server,
                                      "--port",  "0",  "--bind", "127.0.0.1", "--max-connections",
                                      std::to_string(options.clients * (options.chat ? 2 : 1) + 16)};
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
    long RssKiB() const {
        std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
        return -1;
    }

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
    pid_t pid_ = -1;
    uint16_t port_ = 0;
};

// Shared by the clients: what they count and measure.
struct Tally {
    int open = 0;
    int welcomed = 0;
    int seated = 0;  // clients that see a full room
    int failed = 0;
    bool measuring = false;
    std::vector<double> latenciesUs;
};

class Client {
public:
    Client(asio::io_context& io, Tally& tally, int roomSize) : ws_(io), timer_(io), tally_(tally), roomSize_(roomSize) {}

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
                Read();
                Send(net::msg::Hello{"quiz-load", "1"});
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

    // A chat link of its own, once the room connection has a chat token; subscribed to the room's channel.
    void StartChat(asio::io_context& chatIo, uint16_t port, bench::ChatTally& tally) {
        port_ = port;
        chat_ = std::make_unique<bench::ChatLoadPeer>(chatIo, tally);
        Send(net::msg::RequestChatToken{});
    }

    // One remote call (and chat line) now and then every period, until `until`.
    void SendEvery(Clock::duration first, Clock::duration period, Clock::time_point until) {
        timer_.expires_after(first);
        timer_.async_wait([this, period, until](beast::error_code error) {
            if (error || Clock::now() >= until || failed_) return;
            std::string text = std::to_string(Clock::now().time_since_epoch().count()) + " ";
            text.resize(kArgumentBytes, 'x');
            Send(net::msg::SendRpc{1, "Progress", net::MakeRpcArgs(text), net::RpcTarget::Others});
            if (chat_) chat_->Publish();
            SendEvery(period, period, until);
        });
    }

    void Close() {
        if (chat_) chat_->Close();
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
        outbox_.push_back(net::EncodeRoomMessage(message));
        WriteNext();
    }

    void WriteNext() {
        if (writing_ || outbox_.empty() || failed_) return;
        writing_ = true;
        ws_.async_write(asio::buffer(outbox_.front()), [this](beast::error_code error, size_t) {
            writing_ = false;
            outbox_.pop_front();
            if (!error) WriteNext();
        });
    }

    void Read() {
        ws_.async_read(buffer_, [this](beast::error_code error, size_t) {
            if (error) {
                failed_ = true;
                return;
            }
            const Clock::time_point arrived = Clock::now();
            const std::string text = beast::buffers_to_string(buffer_.data());
            buffer_.consume(buffer_.size());
            OnMessage(text, arrived);
            Read();
        });
    }

    void OnMessage(const std::string& text, Clock::time_point arrived) {
        std::string error;
        const auto message = net::DecodeServerMessage(text, error);
        if (!message) return;
        if (std::holds_alternative<net::msg::Welcome>(*message)) {
            ++tally_.welcomed;
        } else if (const auto* entered = std::get_if<net::msg::RoomEntered>(&*message)) {
            SetPlayers(static_cast<int>(entered->players.size()));
        } else if (const auto* token = std::get_if<net::msg::ChatToken>(&*message)) {
            if (chat_) chat_->Connect(port_, nickName_, room_, token->token);
        } else if (std::holds_alternative<net::msg::PlayerEntered>(*message)) {
            SetPlayers(players_ + 1);
        } else if (const auto* relayed = std::get_if<net::msg::RpcRelayed>(&*message)) {
            if (!tally_.measuring) return;
            const Clock::time_point sent{Clock::duration{std::atoll(relayed->call.Text(0).c_str())}};
            tally_.latenciesUs.push_back(std::chrono::duration<double, std::micro>(arrived - sent).count());
        }
    }

    void SetPlayers(int players) {
        if (players_ < roomSize_ && players >= roomSize_) ++tally_.seated;
        players_ = players;
    }

    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer timer_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    Tally& tally_;
    int roomSize_;
    int players_ = 0;
    std::string room_, nickName_;
    uint16_t port_ = 0;
    std::unique_ptr<bench::ChatLoadPeer> chat_;
    bool writing_ = false;
    bool failed_ = false;
};

// Runs the io_context until `done` holds or the deadline passes; false on the deadline.
bool RunUntil(asio::io_context& io, Clock::time_point deadline, const std::function<bool()>& done) {
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        io.restart();
        io.run_for(std::chrono::milliseconds(20));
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

// Keeps the load tool off the server's core when there is another one.
void AvoidCpu(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0 || CPU_COUNT(&set) < 2) return;
    CPU_CLR(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: room_server_load [--clients N] [--rooms R] [--seconds S (1-60)] [--period-ms P] "
                     "[--server PATH] [--cpu C] [--chat 0|1]\n");
        return 2;
    }
    const int roomSize = (options->clients + options->rooms - 1) / options->rooms;
    AvoidCpu(options->cpu);
    Server server(*options);
    if (server.Port() == 0) {
        std::fprintf(stderr, "room_server_load: %s did not start\n", options->server.c_str());
        return 1;
    }
    ::usleep(300000);
    const long rssNone = server.RssKiB();

    asio::io_context io;
    Tally tally;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < options->clients; ++i) clients.push_back(std::make_unique<Client>(io, tally, roomSize));

    // Connect, a bounded number at a time, and say Hello.
    const Clock::time_point setupDeadline = Clock::now() + std::chrono::seconds(30);
    int next = 0;
    std::function<void()> connectNext = [&] {
        if (next < options->clients) clients[static_cast<size_t>(next++)]->Connect(server.Port(), connectNext);
    };
    for (int i = 0; i < kMaxConnecting; ++i) connectNext();
    const auto everyone = [&] { return tally.welcomed + tally.failed >= options->clients; };
    if (!RunUntil(io, setupDeadline, everyone) || tally.failed > 0) {
        std::fprintf(stderr, "room_server_load: %d connected, %d failed\n", tally.welcomed, tally.failed);
        return 1;
    }
    RunUntil(io, Clock::now() + std::chrono::milliseconds(1000), [] { return false; });
    const long rssIdle = server.RssKiB();

    // Fill the rooms, client i in room i % rooms.
    for (int i = 0; i < options->clients; ++i)
        clients[static_cast<size_t>(i)]->Join("load-" + std::to_string(i % options->rooms), "p" + std::to_string(i));
    const int fullRooms = options->clients % options->rooms ? options->clients % options->rooms : options->rooms;
    if (!RunUntil(io, setupDeadline, [&] { return tally.seated >= fullRooms * roomSize; })) {
        std::fprintf(stderr, "room_server_load: %d clients seated of %d\n", tally.seated, fullRooms * roomSize);
        return 1;
    }

    // The chat peers run on a thread of their own.
    bench::ChatTally chat;
    asio::io_context chatIo;
    auto chatWork = asio::make_work_guard(chatIo);
    std::thread chatThread([&chatIo] { chatIo.run(); });
    const auto stopChat = [&] {
        chatWork.reset();
        for (auto& client : clients) client->Close();
        chatThread.join();
        clients.clear();  // their chat peers go before chatIo does
    };
    if (options->chat) {
        for (auto& client : clients) client->StartChat(chatIo, server.Port(), chat);
        if (!RunUntil(io, setupDeadline, [&] { return chat.ready + chat.failed >= options->clients; }) ||
            chat.failed > 0) {
            std::fprintf(stderr, "room_server_load: %d chat links ready, %d failed\n", chat.ready.load(),
                         chat.failed.load());
            stopChat();
            return 1;
        }
    }

    // Each client sends every period, at a random phase; the first period is a warm-up.
    const auto period = std::chrono::milliseconds(options->periodMs);
    const Clock::time_point start = Clock::now();
    const double serverCpuBefore = server.CpuSeconds();
    const double toolCpuBefore = OwnCpuSeconds();
    const Clock::time_point until = start + std::chrono::seconds(options->seconds);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, options->periodMs - 1);
    for (auto& client : clients) client->SendEvery(std::chrono::milliseconds(phase(random)), period, until);
    RunUntil(io, start + period, [] { return false; });
    tally.measuring = chat.measuring = true;
    RunUntil(io, until + std::chrono::milliseconds(500), [] { return false; });
    tally.measuring = chat.measuring = false;
    const long rssLoaded = server.RssKiB();
    const double loadSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double serverCpu = (server.CpuSeconds() - serverCpuBefore) / loadSeconds;
    const double toolCpu = (OwnCpuSeconds() - toolCpuBefore) / loadSeconds;

    stopChat();
    if (tally.latenciesUs.empty()) {
        std::fprintf(stderr, "room_server_load: no remote call was relayed\n");
        return 1;
    }
    std::vector<double>& samples = tally.latenciesUs;
    std::sort(samples.begin(), samples.end());
    std::printf("clients %d, rooms %d (up to %d each), server on cpu %d, one call of %zu bytes per client every %d ms\n",
                options->clients, options->rooms, roomSize, options->cpu, kArgumentBytes, options->periodMs);
    std::printf("relay latency over %zu receipts: median %.0f us, p99 %.0f us, max %.0f us\n", samples.size(),
                Percentile(samples, 0.5), Percentile(samples, 0.99), samples.back());
    if (options->chat && !chat.latenciesUs.empty()) {
        std::sort(chat.latenciesUs.begin(), chat.latenciesUs.end());
        std::printf("chat line delivery over %zu receipts: median %.0f us, p99 %.0f us, max %.0f us\n",
                    chat.latenciesUs.size(), Percentile(chat.latenciesUs, 0.5), Percentile(chat.latenciesUs, 0.99),
                    chat.latenciesUs.back());
    }
    std::printf("server VmRSS: %ld KiB with none, %ld KiB with %d idle, %ld KiB under load\n", rssNone, rssIdle,
                options->clients, rssLoaded);
    std::printf("CPU while sending: server %.0f%% of its core, load tool %.0f%% of a core\n", serverCpu * 100,
                toolCpu * 100);
    std::printf("memory per idle connection: %.1f KiB\n",
                static_cast<double>(rssIdle - rssNone) / options->clients);
    return 0;
}
