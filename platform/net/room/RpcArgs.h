#pragma once
// Arguments of a remote call: none, integers or texts (a pair of texts is two texts). A receiver states the exact
// shape it takes; a call of another shape is dropped.
#include <concepts>
#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace net {

using RpcArgs = std::variant<std::monostate, std::vector<int>, std::vector<std::string>>;

struct RpcShape {
    enum class Kind { None, Integers, Texts };
    Kind kind = Kind::None;
    size_t count = 0;

    static RpcShape None() { return {}; }
    static RpcShape Integers(size_t count) { return count ? RpcShape{Kind::Integers, count} : None(); }
    static RpcShape Texts(size_t count) { return count ? RpcShape{Kind::Texts, count} : None(); }
    static RpcShape Of(const RpcArgs& args);
    // The shape a typed receiver of these parameters takes (int or std::string, not mixed).
    template <class... Params> static RpcShape For();

    std::string Describe() const;  // "no arguments", "1 integer", "2 texts"
    friend bool operator==(const RpcShape&, const RpcShape&) = default;
};

// A call as it reaches a receiver, stamped by the service with the sender's join number.
struct RpcCall {
    int viewId = 0;
    std::string method;
    RpcArgs args;
    int senderJoinNumber = 0;

    // The argument at `index`; the receiver's shape has been checked before it runs.
    int Integer(size_t index) const { return std::get<std::vector<int>>(args).at(index); }
    const std::string& Text(size_t index) const { return std::get<std::vector<std::string>>(args).at(index); }
};

template <class T>
concept RpcInteger = std::integral<T> && !std::same_as<T, bool>;
template <class T>
concept RpcText = std::convertible_to<const T&, std::string>;

// MakeRpcArgs(), MakeRpcArgs(37), MakeRpcArgs(roomName, nickName).
template <class... Values>
RpcArgs MakeRpcArgs(const Values&... values) {
    if constexpr (sizeof...(Values) == 0) {
        return {};
    } else if constexpr ((RpcInteger<Values> && ...)) {
        return std::vector<int>{static_cast<int>(values)...};
    } else {
        static_assert((RpcText<Values> && ...), "remote-call arguments are all integers or all texts");
        return std::vector<std::string>{std::string(values)...};
    }
}

template <class... Params>
RpcShape RpcShape::For() {
    if constexpr (sizeof...(Params) == 0) {
        return None();
    } else if constexpr ((std::same_as<Params, int> && ...)) {
        return Integers(sizeof...(Params));
    } else {
        static_assert((std::same_as<Params, std::string> && ...), "a receiver takes only int or only std::string");
        return Texts(sizeof...(Params));
    }
}

// Calls `receiver` with the arguments unpacked; the args must have the shape RpcShape::For<Params...>().
template <class... Params, class Receiver>
void InvokeWithRpcArgs(Receiver& receiver, const RpcArgs& args) {
    if constexpr (sizeof...(Params) == 0) {
        receiver();
    } else {
        using Element = std::tuple_element_t<0, std::tuple<Params...>>;
        const auto& values = std::get<std::vector<Element>>(args);
        [&]<size_t... I>(std::index_sequence<I...>) { receiver(values[I]...); }(std::index_sequence_for<Params...>{});
    }
}

}  // namespace net
