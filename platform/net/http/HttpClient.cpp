/*
 * Runs HTTP requests on one curl multi handle, driven by the main loop's input event. The public
 * calls build a request and hand it to Start, which registers it with curl and in running_; Poll
 * later moves the transfers on and finishes those that are done.
 */
#include "platform/net/http/HttpClient.h"

#include "platform/engine/MainLoop.h"

namespace net {

HttpClient::HttpClient(engine::MainLoop& loop) : loop_(loop) {
    // A function-local static, so curl's global setup runs once per process and all clients share
    // its result. If it failed, multi_ stays null and Start fails the requests.
    static const CURLcode curlReady = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (curlReady == CURLE_OK) multi_ = curl_multi_init();
    pollListener_ = loop_.onInput.Add([this] { Poll(); });
}

HttpClient::~HttpClient() {
    loop_.onInput.Remove(pollListener_);
    // Walks a copy, because Remove erases from running_.
    for (HttpRequest* request : std::vector(running_)) request->Abort();
    if (multi_) curl_multi_cleanup(multi_);
}

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url) {
    return Start(std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), false)));
}

std::shared_ptr<HttpRequest> HttpClient::GetToFile(std::string url, std::filesystem::path path, size_t maxBytes) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), false));
    request->StreamToFile(std::move(path), maxBytes);
    return Start(std::move(request));
}

std::shared_ptr<HttpRequest> HttpClient::GetTexture(std::string url) {
    return Start(std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), true)));
}

std::shared_ptr<HttpRequest> HttpClient::PostJson(std::string url, const std::string& json,
                                                  const HttpHeaders& headers) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), false));
    request->SetJsonBody(json);
    request->SetHeaders(headers);
    return Start(std::move(request));
}

std::shared_ptr<HttpRequest> HttpClient::PostForm(std::string url, const HttpForm& form, const HttpHeaders& headers) {
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url), false));
    request->SetForm(form);
    request->SetHeaders(headers);
    return Start(std::move(request));
}

std::shared_ptr<HttpRequest> HttpClient::Start(std::shared_ptr<HttpRequest> request) {
    // A request that is already done never reaches curl or running_.
    if (request->isDone()) return request;
    if (!multi_ || curl_multi_add_handle(multi_, request->easy_) != CURLM_OK) {
        request->Fail("Cannot start the request");
        return request;
    }
    // Set only after curl accepted the handle. running_ holds raw pointers and does not keep
    // requests alive; the caller's shared_ptr does.
    request->client_ = this;
    running_.push_back(request.get());
    return request;
}

void HttpClient::Remove(HttpRequest& request) {
    curl_multi_remove_handle(multi_, request.easy_);
    std::erase(running_, &request);
    request.client_ = nullptr;
}

void HttpClient::Poll() {
    // Also keeps a null multi_ away from curl, as nothing can be running then.
    if (running_.empty()) return;
    int stillRunning = 0;
    curl_multi_perform(multi_, &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        const CURLcode result = message->data.result;  // read before the handle is removed
        // Removing the handle invalidates message, hence the copied result. Finish then runs with
        // the request already off the list and its client_ cleared.
        Remove(*request);
        request->Finish(result);
    }
}

}  // namespace net
