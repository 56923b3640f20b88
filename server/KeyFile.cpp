/*
 * Reads a whole key file into a string and turns an unreadable or short one into an error text.
 */
#include "server/KeyFile.h"

#include <fstream>
#include <iterator>

namespace server {

std::optional<std::string> ReadKeyFile(const std::string& path, const char* service, size_t minBytes,
                                       std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = std::string("cannot read the ") + service + " key file " + path;
        return std::nullopt;
    }
    // Every byte counts, a final line break too: 32 characters and a newline make a key of 33
    // bytes.
    std::string key((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (key.size() < minBytes) {
        error = std::string("the ") + service + " key file " + path + " holds fewer than " +
                std::to_string(minBytes) + " bytes";
        return std::nullopt;
    }
    return key;
}

}  // namespace server
