/*
 * Holds the parts of JSON reading and writing that don't depend on the record type. The field
 * codecs look members up with FindKey and convert numbers with ReadSigned, ReadUnsigned and
 * FloatAsDouble; failures go through ReadContext::Fail, which spells out the path. ParseJson and
 * DumpJson wrap nlohmann's parser and printer.
 */
#include "platform/io/Json.h"

#include <charconv>
#include <exception>
#include <span>

namespace io {
namespace json_detail {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

using Kind = JsonNode::Kind;

// The last member named exactly `key`.
const JsonNode* LastWithKey(std::span<const JsonNode> members, std::string_view key) {
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        if (it->key == key) return &*it;
    return nullptr;
}

// The whole number a float holds, when it holds one that an int64 or uint64 can represent.
bool WholeNumber(const JsonNode& value, double& out) {
    out = value.floatValue;
    // Infinity equals its own trunc, so it has to be ruled out separately.
    return std::isfinite(out) && out == std::trunc(out);
}

constexpr double kTwoPow63 = 9223372036854775808.0;
constexpr double kTwoPow64 = 18446744073709551616.0;

}  // namespace

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string JsonPath::Text() const {
    if (!parent) return {};
    // The parent's text comes first, so the path builds from the top: "answers", then
    // "answers[2]", then "answers[2].answer".
    std::string text = parent->Text();
    if (item) return text + "[" + std::to_string(index) + "]";
    return text.empty() ? std::string(name) : text + "." + std::string(name);
}

bool ReadContext::Fail(const JsonPath& path, std::string_view what) {
    // Only the first failure is kept. The stored text is never empty, which matters because the
    // record reader takes an empty error for success.
    if (error.empty()) {
        const std::string text = path.Text();
        error = (text.empty() ? std::string("(top level)") : text) + ": " + std::string(what);
    }
    return false;
}

const JsonNode* FindKey(const JsonNode& object, std::string_view key) {
    const std::span<const JsonNode> members = object.Items();
    if (const JsonNode* exact = LastWithKey(members, key)) return exact;
    // The first match ignoring case only picks the spelling; the last member with that spelling
    // wins. For "id" among "ID":1, "Id":2, "ID":3 the result is 3.
    for (const JsonNode& member : members)
        if (EqualsIgnoringAsciiCase(member.key, key)) return LastWithKey(members, member.key);
    return nullptr;
}

double FloatAsDouble(float value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    // Formatting must start from the float: widened to double first, it would print the extra
    // digits.
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

IntRead ReadSigned(const JsonNode& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    std::int64_t n = 0;
    if (value.kind == Kind::Unsigned) {
        // Compared as unsigned, before the cast can turn a huge value negative.
        if (value.unsignedValue > static_cast<std::uint64_t>(max)) return IntRead::OutOfRange;
        n = static_cast<std::int64_t>(value.unsignedValue);
    } else if (value.kind == Kind::Signed) {
        n = value.signedValue;
    } else if (value.kind == Kind::Float) {
        double d = 0;
        if (!WholeNumber(value, d)) return IntRead::NotInteger;
        // The upper bound is exclusive because 2^63 is one past the largest int64, while -2^63
        // itself fits. Casting a double outside this range is undefined.
        if (d < -kTwoPow63 || d >= kTwoPow63) return IntRead::OutOfRange;
        n = static_cast<std::int64_t>(d);
    } else {
        return IntRead::NotInteger;
    }
    if (n < min || n > max) return IntRead::OutOfRange;
    out = n;
    return IntRead::Ok;
}

IntRead ReadUnsigned(const JsonNode& value, std::uint64_t max, std::uint64_t& out) {
    std::uint64_t n = 0;
    if (value.kind == Kind::Unsigned) {
        n = value.unsignedValue;
    } else if (value.kind == Kind::Signed) {
        // Rejected before the cast, which would turn -1 into 2^64 - 1.
        if (value.signedValue < 0) return IntRead::OutOfRange;
        n = static_cast<std::uint64_t>(value.signedValue);
    } else if (value.kind == Kind::Float) {
        double d = 0;
        if (!WholeNumber(value, d)) return IntRead::NotInteger;
        if (d < 0 || d >= kTwoPow64) return IntRead::OutOfRange;
        n = static_cast<std::uint64_t>(d);
    } else {
        return IntRead::NotInteger;
    }
    // For an 8-bit field max is 255, so 256 stops here and `out` keeps its value.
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
    // An indent of -1 makes nlohmann print everything on one line.
    return value.dump(indented ? 2 : -1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace io
