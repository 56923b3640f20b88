// A stand-in for the content server in end-to-end runs: it answers the session report and the prize
// upload with 200 and writes every request it gets into a folder, one file each ("1.request", ...),
// the first line "METHOD PATH", then the body. Prints "listening on BASE" first; SIGINT or SIGTERM
// stop it.
//   content-standin OUTPUT_FOLDER
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "tests/support/LocalHttpServer.h"

namespace {

std::atomic<bool> stopping{false};

void OnStopSignal(int) { stopping = true; }

void Write(const std::filesystem::path& file, const testsupport::RecordedRequest& request) {
    const auto partial = std::filesystem::path(file).concat(".part");
    {
        std::ofstream out(partial, std::ios::binary);
        out << request.method << ' ' << request.path << '\n' << request.body;
    }
    std::filesystem::rename(partial, file);  // a reader never sees half a request
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: content-standin OUTPUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    testsupport::LocalHttpServer server;
    server.Serve("/api/v1/session_result", {200, "SUCCESS"});
    server.Serve("/rewards/ReceiveReward.php", {200, "SUCCESS"});
    std::cout << "listening on " << server.Url("") << std::endl;

    size_t written = 0;
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const auto requests = server.Requests();
        for (; written < requests.size(); ++written)
            Write(folder / (std::to_string(written + 1) + ".request"), requests[written]);
    }
    return 0;
}
