#pragma once
// HTTP and HTTPS requests on libcurl's multi interface. The client is polled once per frame at the input step of
// its main loop, so a request never blocks the loop: each call below starts a request and returns its handle.
// Only http and https are allowed, also on redirects; TLS peers are verified. Response bodies are capped by the
// build setting "http.maxBodyBytes" (default 64 MiB) and requests by "http.timeoutSeconds" (default 30).
// Destroy the client before its loop; requests still running then end as aborted.
#include <curl/curl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ListenerList.h"
#include "platform/net/http/HttpForm.h"
#include "platform/net/http/HttpRequest.h"

namespace engine {
class MainLoop;
}

namespace net {

class HttpClient {
public:
    explicit HttpClient(engine::MainLoop& loop);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The response body as bytes or text.
    std::shared_ptr<HttpRequest> Get(std::string url);
    // The response body streamed to `path` (through a ".part" file renamed on success, removed on failure), at
    // most `maxBytes`; an earlier file at `path` stays as it was when the request fails.
    std::shared_ptr<HttpRequest> GetToFile(std::string url, std::filesystem::path path, size_t maxBytes);
    // The response decoded as a PNG or JPEG picture (see HttpRequest::texture).
    std::shared_ptr<HttpRequest> GetTexture(std::string url);
    // `json` as the body with "Content-Type: application/json" and `headers`.
    std::shared_ptr<HttpRequest> PostJson(std::string url, const std::string& json, const HttpHeaders& headers = {});
    // A multipart/form-data body with the form's parts in order.
    std::shared_ptr<HttpRequest> PostForm(std::string url, const HttpForm& form, const HttpHeaders& headers = {});

    // Requests not yet done.
    size_t RunningCount() const { return running_.size(); }

private:
    friend class HttpRequest;

    std::shared_ptr<HttpRequest> Start(std::shared_ptr<HttpRequest> request);
    void Remove(HttpRequest& request);
    void Poll();

    engine::MainLoop& loop_;
    engine::ListenerList<void()>::Id pollListener_;
    CURLM* multi_ = nullptr;
    std::vector<HttpRequest*> running_;
};

}  // namespace net
