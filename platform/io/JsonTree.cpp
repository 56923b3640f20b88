/*
 * Turns JSON text, or an existing ordered_json value, into a tree of JsonNode that reads the same
 * whichever parser produced it. Build takes one value at a time from a stack: Describe fills its
 * node, Place reserves nodes for its children, and ForEachItem names those children and queues
 * them. Nodes hold views of strings and not copies, so whatever owns the strings has to live as
 * long as the tree; Parse stores that owner in the tree itself.
 */
#include "platform/io/JsonTree.h"

#include <simdjson.h>

#include <algorithm>
#include <utility>

#include "platform/io/Json.h"

namespace io::json_detail {
namespace {

using Kind = JsonNode::Kind;
using nlohmann::ordered_json;

constexpr std::size_t kBlockNodes = 4096;  // nodes are placed in blocks of this many, or one block per longer list

// Each source of values tells a node what it holds (Describe) and lists its items or members (ForEachItem).

// simdjson's counts stop at 0xFFFFFF, so longer lists and objects are counted item by item.
template <class Container> std::size_t CountItems(const Container& items) {
    std::size_t count = items.size();
    // Exactly 0xFFFFFF (16,777,215) may be the true count or the ceiling, so it is recounted. The
    // result has to be exact: Build reserves this many nodes and then fills one per item, and a
    // count that is too low would let it write past them.
    if (count == 0xFFFFFF) {
        count = 0;
        for ([[maybe_unused]] const auto& item : items) ++count;
    }
    return count;
}

void Describe(simdjson::dom::element value, JsonNode& node) {
    using simdjson::dom::element_type;
    switch (value.type()) {
        case element_type::ARRAY:
            node.kind = Kind::List;
            node.size = CountItems(value.get_array().value_unsafe());
            break;
        case element_type::OBJECT:
            node.kind = Kind::Object;
            node.size = CountItems(value.get_object().value_unsafe());
            break;
        // simdjson reports an integer as INT64 whenever it fits and as UINT64 only above that
        // range, while nlohmann parses a non-negative integer as unsigned. The number 5 is
        // therefore Signed from here and Unsigned from the fallback, so code that reads nodes has
        // to accept both kinds.
        case element_type::INT64:
            node.kind = Kind::Signed;
            node.signedValue = value.get_int64().value_unsafe();
            break;
        case element_type::UINT64:
            node.kind = Kind::Unsigned;
            node.unsignedValue = value.get_uint64().value_unsafe();
            break;
        case element_type::DOUBLE:
            node.kind = Kind::Float;
            node.floatValue = value.get_double().value_unsafe();
            break;
        case element_type::STRING:
            node.kind = Kind::String;
            node.text = value.get_string().value_unsafe();
            break;
        case element_type::BOOL:
            node.kind = Kind::Bool;
            node.boolean = value.get_bool().value_unsafe();
            break;
        case element_type::NULL_VALUE: node.kind = Kind::Null; break;
    }
}

// Must call `add` exactly as often as the size that Describe stored. Scalars call it zero times,
// and a key repeated in the text arrives once per appearance.
template <class F> void ForEachItem(simdjson::dom::element value, F add) {
    if (value.type() == simdjson::dom::element_type::ARRAY) {
        const simdjson::dom::array list = value.get_array().value_unsafe();
        for (simdjson::dom::element item : list) add(std::string_view(), item);
    } else if (value.type() == simdjson::dom::element_type::OBJECT) {
        const simdjson::dom::object object = value.get_object().value_unsafe();
        for (simdjson::dom::key_value_pair member : object) add(member.key, member.value);
    }
}

void Describe(const ordered_json* value, JsonNode& node) {
    using nlohmann::detail::value_t;
    switch (value->type()) {
        case value_t::null: node.kind = Kind::Null; break;
        case value_t::array:
            node.kind = Kind::List;
            node.size = value->size();
            break;
        case value_t::object:
            node.kind = Kind::Object;
            node.size = value->size();
            break;
        case value_t::number_integer:
            node.kind = Kind::Signed;
            node.signedValue = value->get<std::int64_t>();
            break;
        case value_t::number_unsigned:
            node.kind = Kind::Unsigned;
            node.unsignedValue = value->get<std::uint64_t>();
            break;
        case value_t::number_float:
            node.kind = Kind::Float;
            node.floatValue = value->get<double>();
            break;
        case value_t::string:
            node.kind = Kind::String;
            // get_ref gives the string inside the JSON value; a copy from get<std::string>() would
            // be gone after this statement and leave the view dangling.
            node.text = value->get_ref<const std::string&>();
            break;
        case value_t::boolean:
            node.kind = Kind::Bool;
            node.boolean = value->get<bool>();
            break;
        case value_t::binary:
        // These kinds keep size 0 and ForEachItem skips them, so they become leaves.
        case value_t::discarded: node.kind = Kind::Other; break;
    }
}

template <class F> void ForEachItem(const ordered_json* value, F add) {
    if (value->is_array()) {
        for (const ordered_json& item : *value) add(std::string_view(), &item);
    } else if (value->is_object()) {
        for (auto it = value->begin(); it != value->end(); ++it) add(std::string_view(it.key()), &*it);
    }
}

}  // namespace

// Meaningful only when IsNumber() holds, since any other kind falls through to floatValue.
// Integers beyond 2^53 are rounded: 9007199254740993 becomes 9007199254740992.
double JsonNode::Number() const {
    if (kind == Kind::Signed) return static_cast<double>(signedValue);
    if (kind == Kind::Unsigned) return static_cast<double>(unsignedValue);
    return floatValue;
}

JsonNode* JsonTree::Place(std::size_t count) {
    // A list never spans two blocks. With 10 nodes spare, a request for 50 leaves those 10 unused
    // and opens a block of 4096, of which 4046 remain. Growing blocks_ moves only the owning
    // pointers, so node addresses stay valid. A count of 0 takes nothing.
    if (count > spare_) {
        spare_ = std::max(count, kBlockNodes);
        blocks_.push_back(std::make_unique<JsonNode[]>(spare_));
        next_ = blocks_.back().get();
    }
    spare_ -= count;
    return std::exchange(next_, next_ + count);
}

// Depth first, on a stack of its own rather than the thread's.
template <class Source> void JsonTree::Build(Source root) {
    struct Pending {
        Source source;
        JsonNode* node;
    };
    std::vector<Pending> pending{{root, &root_}};
    while (!pending.empty()) {
        // Copied out of the stack before the pop, because the push_back below may reallocate the
        // vector.
        const auto [source, node] = pending.back();
        pending.pop_back();
        Describe(source, *node);
        JsonNode* item = Place(node->size);
        node->items = item;
        // Children fill their nodes in document order, although the stack then expands the last
        // child first.
        ForEachItem(source, [&](std::string_view key, Source value) {
            item->key = key;
            pending.push_back({value, item++});
        });
    }
}

JsonTree::JsonTree(const ordered_json& json) { Build(&json); }

std::optional<JsonTree> JsonTree::Parse(std::string_view text, std::string* error) {
    JsonTree tree;
    auto parser = std::make_shared<simdjson::dom::parser>();
    simdjson::dom::element root;
    if (parser->parse(text.data(), text.size()).get(root) == simdjson::SUCCESS) {
        tree.Build(root);
        // The string views point into the parser's buffers, so the tree keeps the parser. The
        // caller's `text` is not needed after this.
        tree.strings_ = std::move(parser);
        return tree;
    }
    // simdjson refuses some text that nlohmann accepts (integers beyond 64 bits, a byte order mark, deep nesting);
    // nlohmann decides, and words the error.
    std::optional<ordered_json> json = ParseJson(text, error);
    if (!json) return std::nullopt;
    // Moved to the heap before Build, so the strings keep their addresses when the tree is moved.
    // The failed first attempt left `tree` untouched, so it can be built here.
    auto owned = std::make_shared<const ordered_json>(std::move(*json));
    tree.Build(owned.get());
    tree.strings_ = std::move(owned);
    return tree;
}

}  // namespace io::json_detail
