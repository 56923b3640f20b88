#pragma once
// A token-signing key read from the file an option names: its bytes, at least `minBytes` of them. The key is
// never logged.
#include <cstddef>
#include <optional>
#include <string>

namespace server {

// Nothing, and the reason in `error` (naming the `service` whose key it is), when the file cannot be read or
// is too short.
std::optional<std::string> ReadKeyFile(const std::string& path, const char* service, size_t minBytes,
                                       std::string& error);

}  // namespace server
