#pragma once
// Relative references resolved against a base address by the standard URI rules (RFC 3986), on libcurl's URL
// parser: "ru/voices" against "https://host/a/b/" gives "https://host/a/b/ru/voices", against
// "https://host/a/b" gives "https://host/a/ru/voices".
#include <optional>
#include <string>

namespace net {

// The resolved address; nullopt when `base` is not a well-formed absolute address.
std::optional<std::string> ResolveUrlReference(const std::string& base, const std::string& reference);

}  // namespace net
