// A stand-in for the content server in end-to-end runs. It answers the campaigns request with a
// campaigns document of its own (two campaigns of the game "Quillora" for B2C, one of B2B, one of
// another game; languages "en" and "ro"; pictures; terms and privacy texts), the session report and
// the prize upload with 200, and writes every request it gets into FOLDER, one file each
// ("1.request", ...): the first line "METHOD PATH", then the body. Prints "listening on BASE" first;
// SIGINT or SIGTERM stop it.
//   content-standin FOLDER
// It writes the document it serves to FOLDER/served.json. Files in FOLDER steer it while it runs: "campaigns.json" replaces the served document,
// "campaigns.status" (a number) answers the campaigns request with that status, and "size" (read at
// start: QUESTIONS PICTURES) makes the first campaign that large.
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "tests/support/StandinContent.h"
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

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The campaigns answer as the steering files say now.
testsupport::LocalHttpServer::Answer CampaignsAnswer(const std::filesystem::path& folder, const std::string& document) {
    if (std::filesystem::exists(folder / "campaigns.status"))
        return {std::stoi("0" + ReadFile(folder / "campaigns.status")), "failed on purpose"};
    if (std::filesystem::exists(folder / "campaigns.json"))
        return {200, ReadFile(folder / "campaigns.json"), "application/json"};
    return {200, document, "application/json"};
}

// What the steering files hold now, to answer anew only when they change.
std::string Steering(const std::filesystem::path& folder) {
    return ReadFile(folder / "campaigns.status") + "|" + ReadFile(folder / "campaigns.json");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: content-standin FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    int questions = 12, pictures = 4;
    if (std::ifstream size(folder / "size"); size) size >> questions >> pictures;

    testsupport::LocalHttpServer server;
    const std::string base = server.Url("");
    const testsupport::StandinContent content = testsupport::MakeStandinContent(base, questions, pictures);
    std::ofstream(folder / "served.json", std::ios::binary) << content.document;
    for (const auto& [path, body] : content.files) server.Serve(path, {200, body, "application/octet-stream"});
    server.Serve("/api/v1/session_result", {200, "SUCCESS"});
    server.Serve("/rewards/ReceiveReward.php", {200, "SUCCESS"});
    server.Serve("/api/v1/campaigns", CampaignsAnswer(folder, content.document));
    std::cout << "listening on " << base << std::endl;

    size_t written = 0;
    std::string steering = Steering(folder);
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (const std::string now = Steering(folder); now != steering) {
            steering = now;
            server.Serve("/api/v1/campaigns", CampaignsAnswer(folder, content.document));
        }
        const auto requests = server.Requests();
        for (; written < requests.size(); ++written)
            Write(folder / (std::to_string(written + 1) + ".request"), requests[written]);
    }
    return 0;
}
