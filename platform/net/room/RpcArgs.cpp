/*
 * Derives a call's shape from the vector its arguments hold and words it for logs; an empty vector
 * counts as no arguments, since Integers(0) and Texts(0) give None().
 */
#include "platform/net/room/RpcArgs.h"

namespace net {

RpcShape RpcShape::Of(const RpcArgs& args) {
    if (const auto* integers = std::get_if<std::vector<int>>(&args)) return Integers(integers->size());
    if (const auto* texts = std::get_if<std::vector<std::string>>(&args)) return Texts(texts->size());
    return None();
}

std::string RpcShape::Describe() const {
    if (kind == Kind::None) return "no arguments";
    const std::string noun = kind == Kind::Integers ? "integer" : "text";
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace net
