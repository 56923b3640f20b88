/*
 * Judges a finished upload by its network outcome and HTTP status, and logs the result either way.
 */
#include "services/report/ReportUpload.h"

#include <string>

#include "platform/engine/Log.h"

namespace reporting {

bool LogUploadAnswer(const net::HttpRequest& request) {
    const long status = request.responseCode();
    if (request.isNetworkError() || status < 200 || status >= 300) {
        // The request's own error text comes first; without one the line reads like "HTTP status
        // 503".
        engine::Log::Error("error: ", request.error().empty() ? "HTTP status " + std::to_string(status) : request.error());
        return false;
    }
    const std::string text = request.text();
    engine::Log::Info("1Status: ", text);
    if (text.find("ERROR") != std::string::npos) engine::Log::Error("error: Inside ");
    return true;
}

}  // namespace reporting
