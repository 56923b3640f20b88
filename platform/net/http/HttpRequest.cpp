#include "platform/net/http/HttpRequest.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/io/BuildSettings.h"
#include "platform/media/ImageCodec.h"
#include "platform/net/http/HttpClient.h"
#include "platform/net/http/HttpFailure.h"
#include "platform/net/http/HttpForm.h"

namespace net {
namespace {

constexpr int kDefaultMaxBodyBytes = 64 * 1024 * 1024;
constexpr double kDefaultTimeoutSeconds = 30;
constexpr long kMaxRedirects = 10;
constexpr const char* kAllowedProtocols = "http,https";

size_t MaxBodyBytes() {
    const int bytes = io::BuildSettings::GetInt("http.maxBodyBytes", kDefaultMaxBodyBytes);
    return static_cast<size_t>(bytes > 0 ? bytes : kDefaultMaxBodyBytes);
}

// Fractions are allowed ("0.5"); anything else that is not a positive number gives the default.
long TimeoutMilliseconds() {
    const std::string text = io::BuildSettings::Get("http.timeoutSeconds");
    double seconds = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (failure != std::errc() || end != text.data() + text.size() || seconds <= 0) seconds = kDefaultTimeoutSeconds;
    return static_cast<long>(seconds * 1000);
}

// A header line is built from these, so a name must be a token and a value must not start another line.
bool IsValidHeader(const std::string& name, const std::string& value) {
    constexpr std::string_view tokenSymbols = "!#$%&'*+-.^_`|~";
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (!std::isalnum(c) && tokenSymbols.find(static_cast<char>(c)) == std::string_view::npos) return false;
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

HttpRequest::HttpRequest(std::string url, bool decodesPicture)
    : url_(std::move(url)), decodesPicture_(decodesPicture), easy_(curl_easy_init()), maxBodyBytes_(MaxBodyBytes()) {
    if (!easy_) {
        Fail("Cannot start the request");
        return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds());
    // Refuses an announced length up front; OnBody enforces the same cap on bodies of unknown length.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_PRIVATE, this);
}

HttpRequest::~HttpRequest() {
    if (client_) client_->Remove(*this);
    ReleaseTransfer();
    CloseFile(false);
}

void HttpRequest::StreamToFile(std::filesystem::path path, size_t maxBytes) {
    if (done_) return;
    filePath_ = std::move(path);
    maxBodyBytes_ = maxBytes;
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes_));
    std::error_code ignored;
    std::filesystem::create_directories(filePath_.parent_path(), ignored);
    std::filesystem::path part = filePath_;
    part += ".part";
    file_ = std::fopen(part.c_str(), "wb");
    if (!file_) Fail("Cannot write " + part.string());
}

void HttpRequest::CloseFile(bool keep) {
    if (!file_) return;
    std::filesystem::path part = filePath_;
    part += ".part";
    const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
    std::fclose(std::exchange(file_, nullptr));
    std::error_code failure;
    if (keep && written) std::filesystem::rename(part, filePath_, failure);
    if (!keep || !written || failure) std::filesystem::remove(part, failure);
    if (keep && !written) {
        networkError_ = true;
        error_ = "Cannot write " + filePath_.string();
    }
}

void HttpRequest::SetHeaders(const HttpHeaders& headers) {
    if (done_) return;
    for (const auto& [name, value] : headers) {
        if (!IsValidHeader(name, value)) {
            Fail("Invalid request header");
            return;
        }
        headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
}

void HttpRequest::SetJsonBody(const std::string& json) {
    if (done_) return;
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(json.size()));
    curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, json.c_str());
    SetHeaders({{"Content-Type", "application/json"}});
}

void HttpRequest::SetForm(const HttpForm& form) {
    if (done_) return;
    form_ = curl_mime_init(easy_);
    for (const auto& part : form.parts()) {
        curl_mimepart* mimePart = curl_mime_addpart(form_);
        curl_mime_name(mimePart, part.name.c_str());
        curl_mime_data(mimePart, part.content.data(), part.content.size());
        if (!part.isFile) continue;
        curl_mime_filename(mimePart, part.fileName.c_str());
        curl_mime_type(mimePart, part.contentType.c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_MIMEPOST, form_);
}

void HttpRequest::Abort() {
    if (done_) return;
    if (client_) client_->Remove(*this);
    Fail("Request aborted");
}

void HttpRequest::Dispose() {
    Abort();
    body_ = {};
    texture_.reset();
}

engine::Wait HttpRequest::ToWait() const {
    return engine::WaitUntil([request = weak_from_this()] {
        const auto alive = request.lock();
        return !alive || alive->isDone();
    });
}

void HttpRequest::Fail(std::string error) {
    done_ = true;
    networkError_ = true;
    error_ = std::move(error);
    body_.clear();
    ReleaseTransfer();
    CloseFile(false);
}

void HttpRequest::Finish(CURLcode result) {
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &responseCode_);
    if (bodyTooLarge_) result = CURLE_FILESIZE_EXCEEDED;
    if (result != CURLE_OK) {
        Fail(NetworkFailureText(result));
        return;
    }
    if (responseCode_ >= 400) {
        httpError_ = true;
        error_ = HttpStatusText(responseCode_, reason_);
    } else if (decodesPicture_) {
        texture_ = media::DecodeImage(body_, url_);
    }
    CloseFile(!httpError_);
    done_ = true;
    ReleaseTransfer();
}

void HttpRequest::ReleaseTransfer() {
    // The easy handle goes first: it uses the header list and the form until it is cleaned up.
    if (easy_) curl_easy_cleanup(std::exchange(easy_, nullptr));
    if (form_) curl_mime_free(std::exchange(form_, nullptr));
    if (headers_) curl_slist_free_all(std::exchange(headers_, nullptr));
}

size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const size_t bytes = size * count;
    const size_t held = request.file_ ? request.fileBytes_ : request.body_.size();
    if (bytes > request.maxBodyBytes_ - held) {
        request.bodyTooLarge_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    if (request.file_) {
        request.fileBytes_ += bytes;
        return std::fwrite(data, 1, bytes, request.file_) == bytes ? bytes : CURL_WRITEFUNC_ERROR;
    }
    // A body of announced length is held in one allocation: growing a large one step by step copies it
    // again at every step, on the main loop.
    curl_off_t announced = -1;
    if (request.body_.empty() && curl_easy_getinfo(request.easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
        announced > 0 && static_cast<size_t>(announced) <= request.maxBodyBytes_)
        request.body_.reserve(static_cast<size_t>(announced));
    request.body_.insert(request.body_.end(), data, data + bytes);
    return bytes;
}

size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const std::string_view line(data, size * count);
    // "HTTP/1.1 404 Not Found\r\n": every response (also of a followed redirect) starts with one.
    if (line.starts_with("HTTP/")) {
        const size_t codeStart = line.find(' ');
        const size_t reasonStart = codeStart == std::string_view::npos ? codeStart : line.find(' ', codeStart + 1);
        request.reason_ = reasonStart == std::string_view::npos ? "" : std::string(line.substr(reasonStart + 1));
    }
    return line.size();
}

}  // namespace net
