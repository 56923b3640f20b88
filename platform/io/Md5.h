#pragma once
// MD5 digests (OpenSSL EVP) for content checks; not for anything secret.
#include <string>
#include <string_view>

namespace io {

// The digest of `bytes` as 32 lower-case hex digits; "" (logged) if OpenSSL cannot provide MD5.
std::string Md5Hex(std::string_view bytes);

}  // namespace io
