/*
 * Reads a remote call in one forward pass and writes the relayed form around its untouched
 * argument text. DecodeCallToRelay accepts only an object with exactly the five expected fields,
 * in any order, and returns nothing at the first doubt. CheckArguments parses the argument text a
 * second time to prove its item types, which is what lets EncodeRelayedCall paste it in unescaped.
 */
#include "platform/net/room/RelayedCallCodec.h"

#include <simdjson.h>

#include <cstdint>
#include <limits>

#include "platform/io/Json.h"
#include "platform/net/room/RoomMessageCodecLayouts.h"

namespace net {
namespace {

namespace od = simdjson::ondemand;

bool ReadInt(od::value value, int& out) {
    // Read as 64 bits first, so a number too large for an int is refused instead of cut:
    // 3000000000 fits here but fails the range test below.
    int64_t number = 0;
    if (value.get_int64().get(number) != simdjson::SUCCESS) return false;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadText(od::value value, std::string_view& out) { return value.get_string().get(out) == simdjson::SUCCESS; }

// Nothing follows the value read last.
bool AtEnd(od::document& document) {
    const char* next = nullptr;
    // The location is an error once the whole document has been consumed, so a failure here is the
    // wanted answer.
    return document.current_location().get(next) != simdjson::SUCCESS;
}

bool ReadTarget(od::value value, RpcTarget& out) {
    std::string_view name;
    if (!ReadText(value, name)) return false;
    for (const auto& [target, candidate] : codec::EnumNames<RpcTarget>::names)
        if (candidate == name) {
            out = target;
            return true;
        }
    return false;
}

// An array of integers (each an int) or of texts, as the full decoder takes remote-call arguments: the first item
// decides which.
bool CheckArguments(std::string_view json) {
    // A parser serves one document at a time, and the caller's document is still being read when
    // this runs, so the two functions cannot share one.
    thread_local od::parser parser;
    // simdjson may read a little past the end of its input; this copy adds the padding it needs.
    const simdjson::padded_string padded(json);
    od::document document;
    od::array items;
    if (parser.iterate(padded).get(document) || document.get_array().get(items)) return false;
    enum class Kind { Unknown, Integers, Texts } kind = Kind::Unknown;
    for (auto result : items) {
        od::value item;
        if (std::move(result).get(item)) return false;
        od::json_type type;
        if (item.type().get(type)) return false;
        // Anything but a text counts as an integer here and is then judged by ReadInt, so [true]
        // and [1,"a"] both fail. An empty array never gets this far and passes.
        if (kind == Kind::Unknown) kind = type == od::json_type::string ? Kind::Texts : Kind::Integers;
        std::string_view text;
        int number = 0;
        if (kind == Kind::Texts ? !ReadText(item, text) : !ReadInt(item, number)) return false;
    }
    return AtEnd(document);
}

}  // namespace

std::optional<CallToRelay> DecodeCallToRelay(std::string_view text, size_t maxBytes) {
    if (text.size() > maxBytes) return std::nullopt;
    thread_local od::parser parser;
    const simdjson::padded_string padded(text);
    od::document document;
    od::object fields;
    if (parser.iterate(padded).get(document) || document.get_object().get(fields)) return std::nullopt;
    CallToRelay call;
    // One bit for each field, and kAll is their sum. A call without a target ends with seen at 15
    // and is refused after the loop.
    constexpr unsigned kType = 1, kView = 2, kMethod = 4, kArgs = 8, kTarget = 16, kAll = 31;
    unsigned seen = 0;
    for (auto result : fields) {
        od::field field;
        std::string_view key;
        // The key is compared unescaped, so a name written with JSON escapes still matches.
        if (std::move(result).get(field) || field.unescaped_key().get(key)) return std::nullopt;
        const unsigned which = key == "type"     ? kType
                               : key == "viewId" ? kView
                               : key == "method" ? kMethod
                               : key == "args"   ? kArgs
                               : key == "target" ? kTarget
                                                 : 0u;
        if (which == 0 || (seen & which)) return std::nullopt;  // unknown or repeated: the full decoder judges
        seen |= which;
        std::string_view value;
        bool ok = false;
        if (which == kType) {
            ok = ReadText(field.value(), value) && value == codec::Layout<msg::SendRpc>::type;
        } else if (which == kView) {
            ok = ReadInt(field.value(), call.viewId);
        } else if (which == kMethod) {
            ok = ReadText(field.value(), value);
            // Copied into a string of its own, because the view points into the parser's memory.
            call.method = value;
        } else if (which == kTarget) {
            ok = ReadTarget(field.value(), call.target);
        } else {
            od::array items;
            // The three steps must run in this order: open the array, take its source text, then
            // check that text. raw_json also moves the outer document past the array, so the loop
            // can go on to the next field.
            ok = !field.value().get_array().get(items) && !items.raw_json().get(value) && CheckArguments(value);
            call.argsJson = value;
        }
        if (!ok) return std::nullopt;
    }
    // Both tests are needed: one catches an absent field, the other catches text after the closing
    // brace.
    if (seen != kAll || !AtEnd(document)) return std::nullopt;
    return call;
}

// View 7, method Pick, arguments [1,2] and sender 3 give
// {"type":"rpcRelayed","call":{"viewId":7,"method":"Pick","args":[1,2],"senderJoinNumber":3}}. The
// target is not passed on.
std::string EncodeRelayedCall(const CallToRelay& call, int senderJoinNumber) {
    // The method name arrives unescaped, so it is written as JSON again; a quote inside it would
    // otherwise end the string early.
    const std::string method = io::DumpJson(nlohmann::ordered_json(call.method), false);
    std::string text;
    // The fixed pieces take 78 characters, which leaves 18 for the two numbers; longer ones only
    // make the string grow.
    text.reserve(call.argsJson.size() + method.size() + 96);
    text += R"({"type":"rpcRelayed","call":{"viewId":)";
    text += std::to_string(call.viewId);
    text += R"(,"method":)";
    text += method;
    text += R"(,"args":)";
    text += call.argsJson;
    text += R"(,"senderJoinNumber":)";
    text += std::to_string(senderJoinNumber);
    text += "}}";
    return text;
}

}  // namespace net
