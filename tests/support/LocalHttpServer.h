#pragma once
// An HTTP server on 127.0.0.1 (an ephemeral port) for tests: it records every request it gets and answers each
// path as told, 404 for any other. Requests are served on cpp-httplib's worker threads.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace testsupport {

struct RecordedPart {
    std::string name;
    std::string content;
    std::string fileName;     // empty for a text field
    std::string contentType;  // empty for a text field
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                 // not kept for a multipart form: see parts
    std::vector<RecordedPart> parts;  // a multipart form's parts, in the order they arrived

    // The first header of that name (names compare case-insensitively), empty when missing.
    std::string Header(const std::string& name) const;
};

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body{};
        std::string contentType = "text/plain";
        std::vector<std::pair<std::string, std::string>> headers{};
        bool chunked = false;  // sent without a length
        bool held = false;     // not answered until the server shuts, so the client runs into its own time cap
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, Answer answer);
    std::string Url(const std::string& path) const;
    std::vector<RecordedRequest> Requests() const;
    size_t RequestCount() const;
    // Stops listening, answering held requests first: later connections to the port are refused.
    void Shut();

private:
    void Record(RecordedRequest request);
    void Respond(const std::string& path, httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    std::thread listener_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable shutting_;
    bool shut_ = false;
    std::map<std::string, Answer> answers_;
    std::vector<RecordedRequest> requests_;
};

}  // namespace testsupport
