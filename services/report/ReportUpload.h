#pragma once
// The answer to a report upload, shared by the session report and the saved-report upload.
#include "platform/net/http/HttpRequest.h"

namespace reporting {

// Logs the finished request's answer: "1Status: " + its text (and "error: Inside " when that text holds
// "ERROR"), or "error: " + the failure. True only when the server took the report with a 2xx status.
bool LogUploadAnswer(const net::HttpRequest& request);

}  // namespace reporting
