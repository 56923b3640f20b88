#pragma once
// JSON records written with nlohmann::ordered_json in declaration order (indented or compact) and read back with
// a forgiving, case-insensitive reader that reports errors instead of throwing. See JsonFields.h for records.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/io/JsonFields.h"

namespace io {

struct JsonResult {
    bool ok = true;
    std::string error;  // "malformed JSON: ..." or "statsQuestAnsList[2].isCorrect: expected bool"
    explicit operator bool() const { return ok; }
};

// Parses `text`; nullopt (and `*error` set when given) for malformed JSON or invalid UTF-8. Never throws.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error = nullptr);
// Two-space indent or compact; invalid UTF-8 in strings is written as U+FFFD instead of throwing.
std::string DumpJson(const nlohmann::ordered_json& value, bool indented);

template <class T> nlohmann::ordered_json ToJsonValue(const T& value) { return json_detail::Codec<T>::Write(value); }

template <class T> std::string ToJson(const T& value, bool indented) { return DumpJson(ToJsonValue(value), indented); }

namespace json_detail {
template <class T> JsonResult ReadRoot(const JsonNode& root, T& out, const JsonReadOptions& options) {
    ReadContext context{options, {}};
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T copy = out;
        if (!Codec<T>::Read(root, copy, {}, context)) return {false, context.error};
        out = std::move(copy);
    } else {
        if (!Codec<T>::Read(root, out, {}, context)) return {false, context.error};
    }
    return {};
}
}  // namespace json_detail

// Reads `json` into `out`: each field by exact key, else ignoring case; missing keys keep the current value and
// unknown keys are ignored. On failure `out` is left unchanged (when T can be copied) and the error names the
// field path.
template <class T>
JsonResult FromJsonValue(const nlohmann::ordered_json& json, T& out, const JsonReadOptions& options = {}) {
    return json_detail::ReadRoot(json_detail::JsonTree(json).Root(), out, options);
}

// As FromJsonValue, parsing with simdjson; malformed JSON and invalid UTF-8 are reported as ParseJson reports them.
template <class T> JsonResult FromJson(std::string_view text, T& out, const JsonReadOptions& options = {}) {
    std::string error;
    const std::optional<json_detail::JsonTree> tree = json_detail::JsonTree::Parse(text, &error);
    if (!tree) return {false, error};
    return json_detail::ReadRoot(tree->Root(), out, options);
}

}  // namespace io
