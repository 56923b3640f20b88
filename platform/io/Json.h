#pragma once
// JSON on nlohmann::ordered_json: records written in declaration order (indented or compact) and read back with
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

// Reads `json` into `out`: each field by exact key, else ignoring case; missing keys keep the current value and
// unknown keys are ignored. On failure `out` is left unchanged (when T can be copied) and the error names the
// field path.
template <class T>
JsonResult FromJsonValue(const nlohmann::ordered_json& json, T& out, const JsonReadOptions& options = {}) {
    json_detail::ReadContext context{options, {}};
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T copy = out;
        if (!json_detail::Codec<T>::Read(json, copy, "", context)) return {false, context.error};
        out = std::move(copy);
    } else {
        if (!json_detail::Codec<T>::Read(json, out, "", context)) return {false, context.error};
    }
    return {};
}

template <class T> JsonResult FromJson(std::string_view text, T& out, const JsonReadOptions& options = {}) {
    std::string error;
    std::optional<nlohmann::ordered_json> json = ParseJson(text, &error);
    if (!json) return {false, error};
    return FromJsonValue(*json, out, options);
}

}  // namespace io
