#pragma once
// One HTTP request made by an HttpClient, shared between the caller and the client while it runs.
// Read its outcome once isDone() holds; a routine can wait for that with `co_await *request`.
//   auto request = http.Get(url);
//   co_await *request;
//   if (request->isNetworkError() || request->isHttpError()) Log::Warning(request->error());
#include <curl/curl.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Wait.h"
#include "platform/media/Texture.h"

namespace net {

class HttpClient;
class HttpForm;

// Request headers as (name, value). A name must be a token and a value must hold no CR, LF or NUL, else the
// request fails at once with "Invalid request header".
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    ~HttpRequest();  // a request still running is taken off its client
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& url() const { return url_; }
    bool isDone() const { return done_; }
    // No usable response: the host could not be reached, the transfer failed, timed out, was too large or aborted.
    bool isNetworkError() const { return networkError_; }
    // A response with a status of 400 or more.
    bool isHttpError() const { return httpError_; }
    long responseCode() const { return responseCode_; }
    // "HTTP/1.1 404 Not Found" for an HTTP error, a plain sentence for a network error, else empty.
    const std::string& error() const { return error_; }
    const std::vector<uint8_t>& body() const { return body_; }
    std::string text() const { return std::string(body_.begin(), body_.end()); }
    // The decoded picture of a GetTexture request that succeeded; nullptr otherwise (a bad picture is logged).
    const std::shared_ptr<media::Texture>& texture() const { return texture_; }

    // Stops a running request: it ends as a network error "Request aborted". Nothing happens once done.
    void Abort();
    // Aborts a running request and lets go of the response body and picture.
    void Dispose();

    // Resumes a routine in the first frame where the request is done (or gone).
    engine::Wait ToWait() const;

private:
    friend class HttpClient;

    HttpRequest(std::string url, bool decodesPicture);
    // Streams the body into `<path>.part` instead of memory, under `maxBytes`; renamed over `path` on success.
    void StreamToFile(std::filesystem::path path, size_t maxBytes);
    void CloseFile(bool keep);
    void SetHeaders(const HttpHeaders& headers);
    void SetJsonBody(const std::string& json);
    void SetForm(const HttpForm& form);
    void Fail(std::string error);
    void Finish(CURLcode result);
    void ReleaseTransfer();

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    std::string url_;
    bool decodesPicture_ = false;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    curl_mime* form_ = nullptr;
    HttpClient* client_ = nullptr;  // set while the client runs the transfer
    size_t maxBodyBytes_ = 0;
    bool bodyTooLarge_ = false;
    std::string reason_;  // of the last status line received
    std::filesystem::path filePath_;  // set by StreamToFile
    std::FILE* file_ = nullptr;
    size_t fileBytes_ = 0;

    bool done_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    long responseCode_ = 0;
    std::string error_;
    std::vector<uint8_t> body_;
    std::shared_ptr<media::Texture> texture_;
};

}  // namespace net
