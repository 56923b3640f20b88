#pragma once
// How each supported field type is written to nlohmann::ordered_json and read from a JsonTree; used by Json.h.
// A record lists its fields once, in declaration order, for both directions:
//     template <class V> void Fields(V& v) { v("username", username); v("quizScore", quizScore); }
// Supported: std::string, bool, integers, float, double, std::vector<T>, std::optional<T>, std::shared_ptr<T>
// and records. Any other field type stops the build at the undefined primary Codec template.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/JsonTree.h"

namespace io {

struct JsonReadOptions {
    // The most items any one list may hold; a longer list is an error (bounds payloads from other devices).
    std::size_t maxListLength = std::numeric_limits<std::size_t>::max();
};

namespace json_detail {

using Json = nlohmann::ordered_json;

// Where a value sits, as a link to the value holding it; spelled out only when an error names it.
struct JsonPath {
    const JsonPath* parent = nullptr;  // null at the top level
    std::string_view name;             // a member's name
    std::size_t index = 0;             // a list item's index, when `item`
    bool item = false;

    JsonPath Member(std::string_view key) const { return {this, key}; }
    JsonPath Item(std::size_t i) const { return {this, {}, i, true}; }
    std::string Text() const;  // "questionList[12].answers[2].answer"; empty at the top level
};

// One read in progress: the options and the first error ("statsQuestAnsList[2].isCorrect: expected bool").
struct ReadContext {
    const JsonReadOptions& options;
    std::string error;
    bool Fail(const JsonPath& path, std::string_view what);  // records the error, returns false
};

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);
// The member named `key`: the exact key if present, else the first one equal ignoring ASCII case. Of members
// with the same key the last wins, as in nlohmann::ordered_json.
const JsonNode* FindKey(const JsonNode& object, std::string_view key);
// The double that prints as the float's shortest form, so 0.1f is written "0.1", not "0.10000000149011612".
double FloatAsDouble(float value);

enum class IntRead { Ok, NotInteger, OutOfRange };
// Integers, and floats with no fraction, within [min, max].
IntRead ReadSigned(const JsonNode& value, std::int64_t min, std::int64_t max, std::int64_t& out);
IntRead ReadUnsigned(const JsonNode& value, std::uint64_t max, std::uint64_t& out);

template <class T> struct Codec;

struct FieldWriter {
    Json& object;
    template <class F> void operator()(std::string_view name, const F& value) {
        object[std::string(name)] = Codec<F>::Write(value);
    }
};

struct FieldReader {
    const JsonNode& object;
    ReadContext& context;
    const JsonPath& path;
    template <class F> void operator()(std::string_view name, F& field) {
        if (!context.error.empty()) return;
        if (const JsonNode* value = FindKey(object, name)) Codec<F>::Read(*value, field, path.Member(name), context);
    }
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, FieldWriter& writer) { record.Fields(writer); };

template <> struct Codec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static bool Read(const JsonNode& json, std::string& out, const JsonPath& path, ReadContext& context) {
        if (json.kind == JsonNode::Kind::Null) {
            out.clear();
            return true;
        }
        if (json.kind != JsonNode::Kind::String) return context.Fail(path, "expected string");
        out = json.text;
        return true;
    }
};

template <> struct Codec<bool> {
    static Json Write(bool value) { return value; }
    static bool Read(const JsonNode& json, bool& out, const JsonPath& path, ReadContext& context) {
        if (json.kind != JsonNode::Kind::Bool) return context.Fail(path, "expected bool");
        out = json.boolean;
        return true;
    }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> {
    static Json Write(T value) { return value; }
    static bool Read(const JsonNode& json, T& out, const JsonPath& path, ReadContext& context) {
        IntRead result;
        if constexpr (std::is_signed_v<T>) {
            std::int64_t n = 0;
            result = ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), n);
            if (result == IntRead::Ok) out = static_cast<T>(n);
        } else {
            std::uint64_t n = 0;
            result = ReadUnsigned(json, std::numeric_limits<T>::max(), n);
            if (result == IntRead::Ok) out = static_cast<T>(n);
        }
        if (result == IntRead::NotInteger) return context.Fail(path, "expected integer");
        if (result == IntRead::OutOfRange) return context.Fail(path, "integer out of range");
        return true;
    }
};

// Floating values always print with a decimal point ("0.0", "50.0"); NaN and infinity are written as null, and
// null reads back as NaN.
template <std::floating_point T> struct Codec<T> {
    static Json Write(T value) {
        if constexpr (std::is_same_v<T, float>) return FloatAsDouble(value);
        else return static_cast<double>(value);
    }
    static bool Read(const JsonNode& json, T& out, const JsonPath& path, ReadContext& context) {
        if (json.kind == JsonNode::Kind::Null) {
            out = std::numeric_limits<T>::quiet_NaN();
            return true;
        }
        if (!json.IsNumber()) return context.Fail(path, "expected number");
        const double value = json.Number();
        if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return context.Fail(path, "number out of range");
        out = static_cast<T>(value);
        return true;
    }
};

// A null list reads as an empty one; items start from their defaults, not from the list being replaced.
template <class T> struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& list) {
        Json array = Json::array();
        for (const auto& item : list) array.push_back(Codec<T>::Write(item));
        return array;
    }
    static bool Read(const JsonNode& json, std::vector<T>& out, const JsonPath& path, ReadContext& context) {
        if (json.kind == JsonNode::Kind::Null) {
            out.clear();
            return true;
        }
        if (json.kind != JsonNode::Kind::List) return context.Fail(path, "expected list");
        if (json.size > context.options.maxListLength)
            return context.Fail(path, "list longer than " + std::to_string(context.options.maxListLength));
        std::vector<T> items;
        items.reserve(json.size);
        for (std::size_t i = 0; i < json.size; ++i) {
            T item{};
            if (!Codec<T>::Read(json.Items()[i], item, path.Item(i), context)) return false;
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

template <class T> struct Codec<std::optional<T>> {
    static Json Write(const std::optional<T>& value) { return value ? Codec<T>::Write(*value) : Json(nullptr); }
    static bool Read(const JsonNode& json, std::optional<T>& out, const JsonPath& path, ReadContext& context) {
        if (json.kind == JsonNode::Kind::Null) {
            out.reset();
            return true;
        }
        if (!out) out.emplace();
        return Codec<T>::Read(json, *out, path, context);
    }
};

// A non-null value is read into a new object (a copy of the current one when there is one), so an object
// shared with other owners is never changed.
template <class T> struct Codec<std::shared_ptr<T>> {
    static Json Write(const std::shared_ptr<T>& value) { return value ? Codec<T>::Write(*value) : Json(nullptr); }
    static bool Read(const JsonNode& json, std::shared_ptr<T>& out, const JsonPath& path, ReadContext& context) {
        if (json.kind == JsonNode::Kind::Null) {
            out.reset();
            return true;
        }
        std::shared_ptr<T> fresh;
        if constexpr (std::is_copy_constructible_v<T>) fresh = out ? std::make_shared<T>(*out) : std::make_shared<T>();
        else fresh = std::make_shared<T>();
        if (!Codec<T>::Read(json, *fresh, path, context)) return false;
        out = std::move(fresh);
        return true;
    }
};

// A record is a JSON object with its fields in declaration order. A null leaves the record as it is.
template <Record T> struct Codec<T> {
    static Json Write(const T& record) {
        Json object = Json::object();
        FieldWriter writer{object};
        const_cast<T&>(record).Fields(writer);  // the writer only reads the fields
        return object;
    }
    static bool Read(const JsonNode& json, T& record, const JsonPath& path, ReadContext& context) {
        if (json.kind == JsonNode::Kind::Null) return true;
        if (json.kind != JsonNode::Kind::Object) return context.Fail(path, "expected object");
        FieldReader reader{json, context, path};
        record.Fields(reader);
        return context.error.empty();
    }
};

}  // namespace json_detail
}  // namespace io
