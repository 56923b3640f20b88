#pragma once
// A JSON document laid out for the record reader, each list's items and each object's members side by side.
// Text is parsed with simdjson; nlohmann::ordered_json has the last word on text that simdjson refuses.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace io::json_detail {

struct JsonNode {
    enum class Kind : std::uint8_t { Null, Bool, Signed, Unsigned, Float, String, List, Object, Other };  // Other: binary
    Kind kind = Kind::Null;
    std::size_t size = 0;             // a list's items or an object's members
    const JsonNode* items = nullptr;  // those items or members, side by side
    std::string_view key;             // the member's name, inside an object
    std::string_view text;            // a string's value
    union {
        bool boolean;
        std::int64_t signedValue = 0;
        std::uint64_t unsignedValue;
        double floatValue;
    };

    bool IsNumber() const { return kind == Kind::Signed || kind == Kind::Unsigned || kind == Kind::Float; }
    double Number() const;  // any number as a double
    std::span<const JsonNode> Items() const { return {items, size}; }
};

class JsonTree {
public:
    // The nodes' strings point into `json`, which must outlive the tree.
    explicit JsonTree(const nlohmann::ordered_json& json);
    // nullopt, with `*error` set as ParseJson sets it, for malformed JSON or invalid UTF-8.
    static std::optional<JsonTree> Parse(std::string_view text, std::string* error);

    const JsonNode& Root() const { return root_; }

private:
    JsonTree() = default;
    template <class Source> void Build(Source root);
    JsonNode* Place(std::size_t count);  // `count` new nodes side by side, which never move

    JsonNode root_;
    std::vector<std::unique_ptr<JsonNode[]>> blocks_;
    JsonNode* next_ = nullptr;  // the unused end of the last block
    std::size_t spare_ = 0;
    std::shared_ptr<const void> strings_;  // what the strings point into, when the tree owns it
};

}  // namespace io::json_detail
