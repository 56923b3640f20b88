/*
 * Checks an address against one pattern, after a length test that lets 254 characters through and
 * refuses 255.
 */
#include "room/EmailCheck.h"

#include <regex>
#include <string>

namespace {
constexpr size_t kMaxAddressLength = 254;
}

bool ValidateEmailAddress(std::string_view email) {
    if (email.size() > kMaxAddressLength) return false;
    // Static, so the costly compilation happens once, on the first call.
    static const std::regex pattern(
        R"(^(([\w-]+\.)+[\w-]+|([a-zA-Z]{1}|[\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])){1}|([a-zA-Z]+[\w-]+\.)+[a-zA-Z]{2,4})$)");
    return std::regex_match(std::string(email), pattern);
}
