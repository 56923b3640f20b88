#include "platform/io/Json.h"

#include <charconv>
#include <exception>

namespace io {
namespace json_detail {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

// The whole number a float holds, when it holds one that an int64 or uint64 can represent.
bool WholeNumber(const Json& value, double& out) {
    out = value.get<double>();
    return std::isfinite(out) && out == std::trunc(out);
}

constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

}  // namespace

bool ReadContext::Fail(const std::string& path, std::string_view what) {
    if (error.empty()) error = (path.empty() ? std::string("(top level)") : path) + ": " + std::string(what);
    return false;
}

std::string FieldPath(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

std::string ItemPath(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

const Json* FindKey(const Json& object, std::string_view key) {
    if (auto it = object.find(std::string(key)); it != object.end()) return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoringCase(it.key(), key)) return &*it;
    return nullptr;
}

double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

IntRead ReadSigned(const Json& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t n = 0;
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) return IntRead::OutOfRange;
        n = static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
        n = value.get<std::int64_t>();
    } else if (value.is_number_float()) {
        double d = 0;
        if (!WholeNumber(value, d)) return IntRead::NotInteger;
        if (d < -kTwoPow63 || d >= kTwoPow63) return IntRead::OutOfRange;
        n = static_cast<std::int64_t>(d);
    } else {
        return IntRead::NotInteger;
    }
    if (n < min || n > max) return IntRead::OutOfRange;
    out = n;
    return IntRead::Ok;
}

IntRead ReadUnsigned(const Json& value, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t n = 0;
    if (value.is_number_unsigned()) {
        n = value.get<std::uint64_t>();
    } else if (value.is_number_integer()) {
        const auto s = value.get<std::int64_t>();
        if (s < 0) return IntRead::OutOfRange;
        n = static_cast<std::uint64_t>(s);
    } else if (value.is_number_float()) {
        double d = 0;
        if (!WholeNumber(value, d)) return IntRead::NotInteger;
        if (d < 0 || d >= kTwoPow64) return IntRead::OutOfRange;
        n = static_cast<std::uint64_t>(d);
    } else {
        return IntRead::NotInteger;
    }
    if (n > max) return IntRead::OutOfRange;
    out = n;
    return IntRead::Ok;
}

}  // namespace json_detail

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error) {
    try {
        return nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const nlohmann::ordered_json& value, bool indented) {
    return value.dump(indented ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace io
