/*
 * Turns the parser's events into calls on a stack of frames. Scalars and keys go to the innermost
 * open frame, or to the top frame while none is open; a starting object or list asks that frame
 * for a child, which is pushed and later closed and popped by its end event. Any handler returning
 * false stops the parse, and the shared context carries the reason.
 */
#include "platform/io/JsonStream.h"

#include <cstdint>
#include <exception>
#include <string>

namespace io::json_detail {
namespace {

using Kind = JsonNode::Kind;
using Json = nlohmann::ordered_json;

// nlohmann's event parser (it keeps its own stack, so nesting depth costs no thread stack) feeding the frames.
class Events {
public:
    Events(Frame& top, ReadContext& context) : top_(top), context_(context) {}

    bool null() { return Value(Node(Kind::Null)); }
    bool boolean(bool value) {
        JsonNode node = Node(Kind::Bool);
        node.boolean = value;
        return Value(node);
    }
    // Negative integers arrive here; nlohmann reports the others through number_unsigned, so 5 is
    // Unsigned and -5 is Signed.
    bool number_integer(std::int64_t value) {
        JsonNode node = Node(Kind::Signed);
        node.signedValue = value;
        return Value(node);
    }
    bool number_unsigned(std::uint64_t value) {
        JsonNode node = Node(Kind::Unsigned);
        node.unsignedValue = value;
        return Value(node);
    }
    bool number_float(double value, const std::string&) {
        JsonNode node = Node(Kind::Float);
        node.floatValue = value;
        return Value(node);
    }
    bool string(std::string& value) {
        JsonNode node = Node(Kind::String);
        // A view of the parser's string, good only during this event: a reader that keeps the text
        // must copy it.
        node.text = value;
        return Value(node);
    }
    bool binary(Json::binary_t&) { return Value(Node(Kind::Other)); }
    bool start_object(std::size_t) { return Start(Kind::Object); }
    bool start_array(std::size_t) { return Start(Kind::List); }
    bool key(std::string& key) {
        // Keys under a skipped member must not reach the enclosing frame, whose current member
        // they would change.
        if (skipDepth_ == 0) Current().Key(key);
        return true;
    }
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    bool parse_error(std::size_t, const std::string&, const std::exception& error) {
        context_.error = std::string("malformed JSON: ") + error.what();
        return false;
    }

private:
    static JsonNode Node(Kind kind) {
        JsonNode node;
        node.kind = kind;
        return node;
    }
    Frame& Current() { return open_.empty() ? top_ : *open_.back(); }

    bool Value(const JsonNode& node) { return skipDepth_ > 0 || Current().Scalar(node); }
    bool Start(Kind kind) {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return true;
        }
        std::unique_ptr<Frame> frame = Current().Open(kind);
        // Checked before the frame, since a null frame means a skip only when no error is set.
        if (!context_.error.empty()) return false;
        if (frame)
            open_.push_back(std::move(frame));
        else
            skipDepth_ = 1;  // a member no field takes: everything under it is passed over
        return true;
    }
    bool End() {
        // If "x" is skipped in {"x":{"a":[1]}}, the depth goes 1, 2, 1, 0, and no frame is closed
        // for it.
        if (skipDepth_ > 0) {
            --skipDepth_;
            return true;
        }
        open_.back()->Close();
        open_.pop_back();
        return true;
    }

    Frame& top_;
    ReadContext& context_;
    // Innermost last; held by pointer because inner frames refer to paths stored in outer ones,
    // which must not move.
    std::vector<std::unique_ptr<Frame>> open_;
    std::size_t skipDepth_ = 0;
};

}  // namespace

bool ParseInto(std::string_view text, Frame& top, ReadContext& context) {
    Events events(top, context);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &events);
    if (!parsed && context.error.empty()) context.error = "malformed JSON";
    return parsed && context.error.empty();
}

}  // namespace io::json_detail
