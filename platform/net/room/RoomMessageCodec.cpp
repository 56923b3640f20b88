/*
 * Turns room, chat and voice messages into JSON text and back, driven by the field tables of the
 * Layouts headers. Encoding visits the message variant, writes its type and then its fields
 * through Codec<T>, which recurses into vectors, maps and nested records. Decoding checks the
 * size, parses the text, picks the variant alternative by its type and reads the fields with the
 * same codecs. The first failure ends the reading and leaves its reason in `error`. No state is
 * kept between calls.
 */
#include "platform/net/room/RoomMessageCodec.h"

#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "platform/io/Json.h"
#include "platform/net/room/RoomMessageCodecLayouts.h"
#include "platform/net/chat/ChatMessageCodec.h"
#include "platform/net/chat/ChatMessageCodecLayouts.h"
#include "platform/net/voice/VoiceMessageCodec.h"
#include "platform/net/voice/VoiceMessageCodecLayouts.h"

namespace net {
namespace {

using Json = nlohmann::ordered_json;
using codec::EnumNames;
using codec::HasLayout;
using codec::Layout;

// Returns false so that a reader can set the error and fail in a single return statement.
bool Expected(std::string& error, const std::string& path, std::string_view what) {
    error = path + ": expected " + std::string(what);
    return false;
}

// Codec<T>::Write(value) gives the JSON of a value; Codec<T>::Read(json, out, path, error) reads one strictly and
// on failure names the path of the offending value ("roomEntered.players[1].nickName: expected a text").
template <class T>
struct Codec;

// WriteValue and ReadValue deduce T from the argument, so the container and record codecs can
// recurse without naming the codec of their elements.
template <class T>
Json WriteValue(const T& value) {
    return Codec<T>::Write(value);
}
template <class T>
bool ReadValue(const Json& json, T& out, const std::string& path, std::string& error) {
    return Codec<T>::Read(json, out, path, error);
}

template <>
struct Codec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static bool Read(const Json& json, std::string& out, const std::string& path, std::string& error) {
        if (!json.is_string()) return Expected(error, path, "a text");
        out = json.get<std::string>();
        return true;
    }
};

template <>
struct Codec<bool> {
    static Json Write(bool value) { return value; }
    static bool Read(const Json& json, bool& out, const std::string& path, std::string& error) {
        if (!json.is_boolean()) return Expected(error, path, "true or false");
        out = json.get<bool>();
        return true;
    }
};

// The listed types all fit in int64_t, which writing and reading pass through. A wider type such
// as uint64_t could not simply be added to the list.
template <class Int>
    requires std::same_as<Int, int> || std::same_as<Int, uint8_t> || std::same_as<Int, uint32_t> ||
             std::same_as<Int, int64_t>
struct Codec<Int> {
    static Json Write(Int value) { return static_cast<int64_t>(value); }
    static bool Read(const Json& json, Int& out, const std::string& path, std::string& error) {
        constexpr int64_t kMin = std::numeric_limits<Int>::min();
        constexpr int64_t kMax = std::numeric_limits<Int>::max();
        const std::string range = "an integer from " + std::to_string(kMin) + " to " + std::to_string(kMax);
        // True for signed and unsigned integers alike, but not for a number written with a
        // fraction: 1.0 is refused even though its value is whole.
        if (!json.is_number_integer()) return Expected(error, path, range);
        // A parsed non-negative number is held as unsigned and may exceed int64_t, so it is
        // compared as unsigned before any conversion could wrap it. For uint8_t, 255 passes and
        // 256 fails here, while -1 takes the signed branch and fails against kMin.
        const bool inRange = json.is_number_unsigned() ? json.get<uint64_t>() <= static_cast<uint64_t>(kMax)
                                                       : json.get<int64_t>() >= kMin && json.get<int64_t>() <= kMax;
        if (!inRange) return Expected(error, path, range);
        out = static_cast<Int>(json.get<int64_t>());
        return true;
    }
};

// Enums travel as the words of their EnumNames table, so the numeric values of the enumerators can
// change without changing the wire format.
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static Json Write(E value) {
        for (const auto& [candidate, name] : EnumNames<E>::names)
            if (candidate == value) return name;
        // The enum reader takes texts only, so a null written here is rejected when the message is
        // decoded.
        return nullptr;  // not a declared value
    }
    static bool Read(const Json& json, E& out, const std::string& path, std::string& error) {
        std::string names;
        // The names passed over are collected on the way, so when no entry matches, the error can
        // list the whole table. The comparison is exact, including case.
        for (const auto& [value, name] : EnumNames<E>::names) {
            if (json.is_string() && json.get_ref<const std::string&>() == name) {
                out = value;
                return true;
            }
            names += (names.empty() ? "" : ", ") + std::string(name);
        }
        return Expected(error, path, "one of " + names);
    }
};

template <class T>
struct Codec<std::vector<T>> {
    static Json Write(const std::vector<T>& values) {
        Json json = Json::array();
        for (const T& value : values) json.push_back(WriteValue(value));
        return json;
    }
    static bool Read(const Json& json, std::vector<T>& out, const std::string& path, std::string& error) {
        if (!json.is_array()) return Expected(error, path, "an array");
        // Elements are read into a local vector, so `out` keeps its old content when one of them
        // fails. T has to be default-constructible for this.
        std::vector<T> values(json.size());
        for (size_t i = 0; i < values.size(); ++i)
            if (!ReadValue(json[i], values[i], path + "[" + std::to_string(i) + "]", error)) return false;
        out = std::move(values);
        return true;
    }
};

template <class T>
struct Codec<std::map<std::string, T>> {
    static Json Write(const std::map<std::string, T>& values) {
        Json json = Json::object();
        // A std::map iterates in key order, so equal maps give the same text however they were
        // filled.
        for (const auto& [key, value] : values) json[key] = WriteValue(value);
        return json;
    }
    static bool Read(const Json& json, std::map<std::string, T>& out, const std::string& path, std::string& error) {
        if (!json.is_object()) return Expected(error, path, "an object");
        std::map<std::string, T> values;
        // values[key] creates the entry that ReadValue then fills. A failure drops the whole local
        // map, and the key becomes part of the path in the error.
        for (const auto& [key, value] : json.items())
            if (!ReadValue(value, values[key], path + "." + key, error)) return false;
        out = std::move(values);
        return true;
    }
};

// A field that may be absent: read when its key is there, written only when it holds a value.
template <class T>
struct Codec<std::optional<T>> {
    // Requires a value: the dereference is unchecked, and it is WriteFields that skips an empty
    // optional before coming here. An optional used as a vector element or map value would not get
    // that check.
    static Json Write(const std::optional<T>& value) { return WriteValue(*value); }
    static bool Read(const Json& json, std::optional<T>& out, const std::string& path, std::string& error) {
        // Absence is settled by ReadFields, which does not call this for a missing key. A null
        // under the key does not count as absent: it goes to the reader of T, which refuses it.
        T value;
        if (!ReadValue(json, value, path, error)) return false;
        out = std::move(value);
        return true;
    }
};

// Tells WriteFields and ReadFields at compile time which fields are optional; only a std::optional
// member qualifies.
template <class T>
constexpr bool kMayBeAbsent = false;
template <class T>
constexpr bool kMayBeAbsent<std::optional<T>> = true;

// Written as a plain array without a tag for the element kind, so an empty vector of either kind
// is written like no arguments and reads back as std::monostate.
template <>
struct Codec<RpcArgs> {
    static Json Write(const RpcArgs& args) {
        return std::visit(
            []<class Args>(const Args& values) -> Json {
                if constexpr (std::same_as<Args, std::monostate>)
                    return Json::array();
                else
                    return WriteValue(values);
            },
            args);
    }
    static bool Read(const Json& json, RpcArgs& out, const std::string& path, std::string& error) {
        if (!json.is_array()) return Expected(error, path, "an array of integers or of texts");
        if (json.empty()) {
            out = std::monostate{};
            return true;
        }
        // The first element decides the kind and the rest must follow it: ["a",1] fails at [1]
        // with "expected a text". Any first element that is not a text leads to the integer
        // reader, whose error then names it.
        if (json.front().is_string()) return ReadAs<std::vector<std::string>>(json, out, path, error);
        return ReadAs<std::vector<int>>(json, out, path, error);
    }
    template <class Values>
    static bool ReadAs(const Json& json, RpcArgs& out, const std::string& path, std::string& error) {
        Values values;
        if (!ReadValue(json, values, path, error)) return false;
        out = std::move(values);
        return true;
    }
};

// Fills `json` with the fields of a record (an absent optional one is left out).
template <HasLayout T>
void WriteFields(const T& record, Json& json) {
    // Returning early skips just this one field; the fold below goes on with the next.
    const auto writeField = [&](const auto& field) {
        const auto& value = record.*field.member;
        if constexpr (kMayBeAbsent<std::remove_cvref_t<decltype(value)>>)
            if (!value) return;
        // ordered_json keeps the order of insertion, so the keys come out in the order of the
        // layout.
        json[std::string(field.key)] = WriteValue(value);
    };
    std::apply([&](const auto&... field) { (writeField(field), ...); }, Layout<T>::fields);
}

// Reads every field of a record from an object that holds exactly those keys (and `allowedKey`, when given); an
// optional field's key may be missing.
template <HasLayout T>
bool ReadFields(const Json& json, T& out, const std::string& path, std::string& error,
                std::string_view allowedKey = {}) {
    // Unknown keys are looked for before any field is read, so a record with both an unknown and a
    // missing key reports the unknown one.
    for (const auto& item : json.items()) {
        const bool known = item.key() == allowedKey ||
                           std::apply([&](const auto&... field) { return ((field.key == item.key()) || ...); },
                                      Layout<T>::fields);
        if (!known) {
            error = path + ": unknown field '" + item.key() + "'";
            return false;
        }
    }
    // Value-initialized, so an optional field whose key is missing stays empty.
    T record{};
    const bool ok = std::apply(
        [&](const auto&... field) {
            // The fold over && stops at the first field that fails, so `error` holds the reason of
            // that one, in layout order. With no fields the fold yields true, which is how
            // messages without content are read.
            return ([&] {
                const auto value = json.find(std::string(field.key));
                const std::string fieldPath = path + "." + std::string(field.key);
                if (value == json.end()) {
                    if constexpr (kMayBeAbsent<std::remove_cvref_t<decltype(record.*field.member)>>) return true;
                    error = fieldPath + ": missing";
                    return false;
                }
                return ReadValue(*value, record.*field.member, fieldPath, error);
            }() && ...);
        },
        Layout<T>::fields);
    // `out` is assigned only once every field has been read, so a caller does not see a
    // half-filled record.
    if (ok) out = std::move(record);
    return ok;
}

// Used for records nested in a field or an array. Whole messages bypass it, since they carry a
// "type" key that is not among their fields.
template <HasLayout T>
struct Codec<T> {
    static Json Write(const T& record) {
        Json json = Json::object();
        WriteFields(record, json);
        return json;
    }
    static bool Read(const Json& json, T& out, const std::string& path, std::string& error) {
        if (!json.is_object()) return Expected(error, path, "an object");
        return ReadFields(json, out, path, error);
    }
};

// The generic lambda is instantiated for each alternative of the variant, so a message type
// without a Layout fails to compile rather than at run time.
template <class Message>
std::string Encode(const Message& message) {
    return std::visit(
        []<class M>(const M& m) {
            Json json = Json::object();
            // Set before the fields, so "type" is the first key of the text.
            json["type"] = Layout<M>::type;
            WriteFields(m, json);
            return io::DumpJson(json, false);
        },
        message);
}

// Reads `json` as the alternative of `Message` whose wire type is `type`.
template <class Message, size_t... I>
std::optional<Message> DecodeAs(const Json& json, const std::string& type, std::string& error,
                                std::index_sequence<I...>) {
    std::optional<Message> result;
    // Returns whether the type matched, not whether the reading succeeded. A matching message with
    // a bad field thus ends the search with `result` empty and its own error kept, instead of
    // being reported as an unknown type.
    const auto readAs = [&]<class M>(std::type_identity<M>) {
        if (type != Layout<M>::type) return false;
        M message;
        // The wire type doubles as the root of the error path, as in "joinRoom.name: missing", and
        // "type" is passed as the one key allowed besides the fields.
        if (ReadFields(json, message, type, error, "type")) result = std::move(message);
        return true;
    };
    if (!(readAs(std::type_identity<std::variant_alternative_t<I, Message>>{}) || ...))
        error = "unknown message type '" + type + "'";
    return result;
}

template <class Message>
std::optional<Message> Decode(std::string_view text, std::string& error, size_t maxBytes) {
    // Checked before parsing, so an oversized text costs no parsing work. A text of exactly
    // maxBytes is accepted.
    if (text.size() > maxBytes) {
        error = "message of " + std::to_string(text.size()) + " bytes is over the limit of " +
                std::to_string(maxBytes);
        return std::nullopt;
    }
    const std::optional<Json> json = io::ParseJson(text, &error);
    if (!json) return std::nullopt;
    if (!json->is_object()) {
        error = "a message is a JSON object";
        return std::nullopt;
    }
    const auto type = json->find("type");
    if (type == json->end() || !type->is_string()) {
        error = "a message needs a text 'type'";
        return std::nullopt;
    }
    return DecodeAs<Message>(*json, type->get<std::string>(), error,
                             std::make_index_sequence<std::variant_size_v<Message>>{});
}

}  // namespace

std::string EncodeRoomMessage(const msg::ClientMessage& message) { return Encode(message); }
std::string EncodeRoomMessage(const msg::ServerMessage& message) { return Encode(message); }
// Uses the same codec and dump setting as whole messages, which RoomListMessages relies on when it
// adds up entry sizes to stay within the limit.
std::string EncodeRoomListing(const RoomListing& listing) { return io::DumpJson(WriteValue(listing), false); }

// Only the alternatives of this variant are searched, so a message that belongs to the other
// direction is reported as an unknown type.
std::optional<msg::ClientMessage> DecodeClientMessage(std::string_view text, std::string& error, size_t maxBytes) {
    return Decode<msg::ClientMessage>(text, error, maxBytes);
}

std::optional<msg::ServerMessage> DecodeServerMessage(std::string_view text, std::string& error, size_t maxBytes) {
    return Decode<msg::ServerMessage>(text, error, maxBytes);
}

// Chat messages share the codec (ChatMessageCodec.h).
std::string EncodeChatMessage(const msg::ChatClientMessage& message) { return Encode(message); }
std::string EncodeChatMessage(const msg::ChatServerMessage& message) { return Encode(message); }

// Runs the same checks in the same order as room messages: size, JSON, object, type, then fields.
std::optional<msg::ChatClientMessage> DecodeChatClientMessage(std::string_view text, std::string& error,
                                                              size_t maxBytes) {
    return Decode<msg::ChatClientMessage>(text, error, maxBytes);
}

std::optional<msg::ChatServerMessage> DecodeChatServerMessage(std::string_view text, std::string& error,
                                                              size_t maxBytes) {
    return Decode<msg::ChatServerMessage>(text, error, maxBytes);
}

// Voice messages share the codec too (VoiceMessageCodec.h).
std::string EncodeVoiceMessage(const msg::VoiceClientMessage& message) { return Encode(message); }
std::string EncodeVoiceMessage(const msg::VoiceServerMessage& message) { return Encode(message); }

// The variant given to Decode is all that separates voice from room and chat here; a new voice
// message needs a place in its variant and a Layout, but no change in this file.
std::optional<msg::VoiceClientMessage> DecodeVoiceClientMessage(std::string_view text, std::string& error,
                                                                size_t maxBytes) {
    return Decode<msg::VoiceClientMessage>(text, error, maxBytes);
}

std::optional<msg::VoiceServerMessage> DecodeVoiceServerMessage(std::string_view text, std::string& error,
                                                                size_t maxBytes) {
    return Decode<msg::VoiceServerMessage>(text, error, maxBytes);
}

}  // namespace net
