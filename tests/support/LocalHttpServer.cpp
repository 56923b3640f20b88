/*
 * Worker threads record each request and then look up its answer, while the test thread sets
 * answers and reads the recordings; mutex_ guards the answers, the recordings and the shut flag
 * they share. A request is recorded before it is answered, so a client that has its response can
 * count on finding the request in Requests. Shut releases held answers before it stops and joins
 * the listener.
 */
#include "tests/support/LocalHttpServer.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <strings.h>

#include <chrono>

namespace testsupport {
namespace {

RecordedRequest Describe(const httplib::Request& request) {
    RecordedRequest record{request.method, request.path, {}, {}, {}};
    for (const auto& header : request.headers) record.headers.push_back(header);
    return record;
}

}  // namespace

std::string RecordedRequest::Header(const std::string& name) const {
    for (const auto& [key, value] : headers)
        if (strcasecmp(key.c_str(), name.c_str()) == 0) return value;
    return {};
}

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so no idle keep-alive connection holds up Shut.
    server_->set_keep_alive_max_count(1);
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Record(Describe(request));
        Respond(request.path, response);
    });
    // The body is read here piece by piece. In a form the first callback opens a part and the
    // second appends to the newest one, possibly several times; returning true keeps the reading
    // going.
    server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& read) {
        RecordedRequest record = Describe(request);
        if (request.is_multipart_form_data()) {
            read([&](const httplib::MultipartFormData& part) {
                     record.parts.push_back({part.name, {}, part.filename, part.content_type});
                     return true;
                 },
                 [&](const char* data, size_t length) {
                     record.parts.back().content.append(data, length);
                     return true;
                 });
        } else {
            read([&](const char* data, size_t length) {
                record.body.append(data, length);
                return true;
            });
        }
        Record(std::move(record));
        Respond(request.path, response);
    });
    // Binding before the thread starts fixes the port, so Url is valid as soon as the constructor
    // returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    listener_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a server that already runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(server_->is_running()) << "local HTTP server did not start";
}

LocalHttpServer::~LocalHttpServer() { Shut(); }

// May be called while the server runs; a second call for the same path replaces its answer.
void LocalHttpServer::Serve(const std::string& path, Answer answer) {
    std::lock_guard lock(mutex_);
    answers_[path] = std::move(answer);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

// Returns a copy, since workers may append while the caller looks through it.
std::vector<RecordedRequest> LocalHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LocalHttpServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

// Can be called twice, as the destructor calls it again. The flag changes under the lock so that a
// held request cannot miss the wake-up, and the lock is released before the join because those
// workers need it to finish.
void LocalHttpServer::Shut() {
    {
        std::lock_guard lock(mutex_);
        if (shut_) return;
        shut_ = true;
    }
    shutting_.notify_all();
    server_->stop();
    if (listener_.joinable()) listener_.join();
}

void LocalHttpServer::Record(RecordedRequest request) {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
}

void LocalHttpServer::Respond(const std::string& path, httplib::Response& response) {
    std::unique_lock lock(mutex_);
    const auto found = answers_.find(path);
    if (found == answers_.end()) {
        response.status = 404;
        response.set_content("no such page", "text/plain");
        return;
    }
    // Copied before the wait, which gives up the lock: Serve could change the stored answer
    // meanwhile.
    const Answer answer = found->second;
    // Returns at once when the server is already shut.
    if (answer.held) shutting_.wait(lock, [this] { return shut_; });
    lock.unlock();
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    if (!answer.chunked) {
        response.set_content(answer.body, answer.contentType);
        return;
    }
    // The provider runs after this method has returned, so it holds its own copy of the body,
    // which it writes as one chunk before ending the stream.
    response.set_chunked_content_provider(answer.contentType, [body = answer.body](size_t, httplib::DataSink& sink) {
        sink.write(body.data(), body.size());
        sink.done();
        return true;
    });
}

}  // namespace testsupport
