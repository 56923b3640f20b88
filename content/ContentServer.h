#pragma once
// The content server's address and the product id, settings of the build. With no address set the
// content subsystem stays quiet: no start-up check, no download, built-in content.
#include <string>

namespace content {

// The base address without a trailing '/'; empty when none is set.
std::string ContentServerBase();
// Every address on the content server: the base address followed by `path` ("/api/v1/...").
std::string ContentServerAddress(const std::string& path);
inline bool HasContentServer() { return !ContentServerBase().empty(); }
// The log line of a download asked for without one.
inline constexpr const char* kNoContentServer = "No content server is set";
std::string ProductId();

}  // namespace content
