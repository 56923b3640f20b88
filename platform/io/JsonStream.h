#pragma once
// Reads JSON text straight into records, event by event, without building a tree of the document first: beside
// the text and the records only the open objects and lists of the current path are held, so a large document of
// many small values costs little more than what is kept of it. The rules are Json.h's: each field by exact key,
// else ignoring case; unknown keys (with everything under them) are skipped; missing keys keep the current
// value; of members naming the same field the last wins. Unlike the tree reader, a value of the wrong type fails
// the read even when a later member of the same name would replace it.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/io/Json.h"

namespace io {
namespace json_detail {

// An open object or list of the document (or the top-level slot) that the next events go into.
class Frame {
public:
    virtual ~Frame() = default;
    // Inside an object: the member that the next value belongs to.
    virtual void Key(std::string_view) {}
    // A number, string, bool or null for the current member or item.
    virtual bool Scalar(const JsonNode& value) = 0;
    // An object or list starts for the current member or item: the frame that reads it, or null when it is
    // skipped (no error set) or of the wrong type (the context's error set).
    virtual std::unique_ptr<Frame> Open(JsonNode::Kind kind) = 0;
    // This frame's object or list ended.
    virtual void Close() {}
};

// `fresh`: the target holds its default value (a new list item, or a field of one), so a field read twice is
// put back from a new record rather than from a copy taken before its first read.
template <class F>
std::unique_ptr<Frame> OpenFor(F& target, JsonNode::Kind kind, const JsonPath& path, ReadContext& context, bool fresh);

// A node standing for an object or list as a whole, for the codecs' type checks.
inline JsonNode ContainerNode(JsonNode::Kind kind) {
    JsonNode node;
    node.kind = kind;
    return node;
}

// One field of a record by its position among the record's fields.
template <class T, class F> void VisitField(T& record, std::size_t index, F visit) {
    std::size_t i = 0;
    auto visitor = [&](std::string_view name, auto& field) {
        if (i++ == index) visit(name, field);
    };
    record.Fields(visitor);
}

template <class T> class RecordFrame : public Frame {
public:
    RecordFrame(T& record, const JsonPath& path, ReadContext& context, bool fresh)
        : record_(record), path_(path), context_(context), fresh_(fresh), matched_(Names().size()) {
        if (!fresh_) restore_.resize(Names().size());
    }

    void Key(std::string_view key) override {
        bool again = false;
        current_ = Choose(key, again);
        if (current_ == kNone) return;
        // A later member of the same field reads from the value the record had, as if the first were absent.
        if (again && fresh_)
            PutBackDefault(current_);
        else if (again)
            restore_[current_]();
        else if (!fresh_)
            VisitField(record_, current_, [&](std::string_view, auto& field) {
                restore_[current_] = [&field, before = field]() { field = before; };
            });
        memberPath_ = path_.Member(Names()[current_]);
    }
    bool Scalar(const JsonNode& value) override {
        if (current_ == kNone) return true;
        bool ok = true;
        VisitField(record_, current_, [&](std::string_view, auto& field) {
            ok = Codec<std::remove_reference_t<decltype(field)>>::Read(value, field, memberPath_, context_);
        });
        return ok;
    }
    std::unique_ptr<Frame> Open(JsonNode::Kind kind) override {
        std::unique_ptr<Frame> frame;
        if (current_ != kNone)
            VisitField(record_, current_, [&](std::string_view, auto& field) { frame = OpenFor(field, kind, memberPath_, context_, fresh_); });
        return frame;
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    enum class Rank : unsigned char { None, IgnoringCase, Exact };
    struct Matched {
        Rank rank = Rank::None;
        std::string spelling;  // the key of a match ignoring case
    };

    // The record's field names, in declaration order.
    static const std::vector<std::string_view>& Names() {
        static const std::vector<std::string_view> names = [] {
            std::vector<std::string_view> list;
            T record{};
            auto visitor = [&](std::string_view name, auto&) { list.push_back(name); };
            record.Fields(visitor);
            return list;
        }();
        return names;
    }

    void PutBackDefault(std::size_t index) {
        T pristine{};
        VisitField(pristine, index, [&](std::string_view, auto& original) {
            VisitField(record_, index, [&](std::string_view, auto& field) {
                if constexpr (std::is_same_v<decltype(&field), decltype(&original)>) field = std::move(original);
            });
        });
    }

    // The field `key` names, or kNone when the member is skipped: an exact key always wins; of keys equal
    // ignoring case, the first spelling seen is kept. `again`: the field was read before.
    std::size_t Choose(std::string_view key, bool& again) {
        const auto& names = Names();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == key) {
                again = matched_[i].rank != Rank::None;
                matched_[i].rank = Rank::Exact;
                return i;
            }
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!EqualsIgnoringAsciiCase(names[i], key)) continue;
            Matched& m = matched_[i];
            if (m.rank == Rank::Exact || (m.rank == Rank::IgnoringCase && m.spelling != key)) return kNone;
            again = m.rank != Rank::None;
            m.rank = Rank::IgnoringCase;
            m.spelling = key;
            return i;
        }
        return kNone;
    }

    T& record_;
    const JsonPath& path_;
    ReadContext& context_;
    bool fresh_;
    std::vector<Matched> matched_;
    std::vector<std::function<void()>> restore_;  // unless fresh: puts back a field's value from before its first member
    std::size_t current_ = kNone;
    JsonPath memberPath_;
};

// Items start from their defaults; the list replaces the target's only when it ends.
template <class U> class ListFrame : public Frame {
public:
    ListFrame(std::vector<U>& target, const JsonPath& path, ReadContext& context) : target_(target), path_(path), context_(context) {}

    bool Scalar(const JsonNode& value) override {
        if (!Room()) return false;
        U item{};
        if (!Codec<U>::Read(value, item, itemPath_, context_)) return false;
        items_.push_back(std::move(item));
        return true;
    }
    std::unique_ptr<Frame> Open(JsonNode::Kind kind) override {
        if (!Room()) return nullptr;
        if constexpr (std::is_same_v<U, bool>) {
            bool item = false;
            return OpenFor(item, kind, itemPath_, context_, true);
        } else {
            items_.emplace_back();
            return OpenFor(items_.back(), kind, itemPath_, context_, true);
        }
    }
    void Close() override { target_ = std::move(items_); }

private:
    bool Room() {
        itemPath_ = path_.Item(items_.size());
        if (items_.size() < context_.options.maxListLength) return true;
        return context_.Fail(path_, "list longer than " + std::to_string(context_.options.maxListLength));
    }

    std::vector<U>& target_;
    const JsonPath& path_;
    ReadContext& context_;
    std::vector<U> items_;
    JsonPath itemPath_;
};

// The top level: one value read into `out`.
template <class T> class TopFrame : public Frame {
public:
    TopFrame(T& out, ReadContext& context) : out_(out), context_(context) {}
    bool Scalar(const JsonNode& value) override { return Codec<T>::Read(value, out_, path_, context_); }
    std::unique_ptr<Frame> Open(JsonNode::Kind kind) override { return OpenFor(out_, kind, path_, context_, false); }

private:
    T& out_;
    ReadContext& context_;
    JsonPath path_;
};

template <class T> struct IsList : std::false_type {};
template <class U> struct IsList<std::vector<U>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class U> struct IsOptional<std::optional<U>> : std::true_type {};
template <class T> struct IsShared : std::false_type {};
template <class U> struct IsShared<std::shared_ptr<U>> : std::true_type {};

template <class F>
std::unique_ptr<Frame> OpenFor(F& target, JsonNode::Kind kind, const JsonPath& path, ReadContext& context, bool fresh) {
    if constexpr (IsOptional<F>::value) {
        const bool empty = !target;
        if (empty) target.emplace();
        return OpenFor(*target, kind, path, context, fresh || empty);
    } else if constexpr (IsShared<F>::value) {
        // A new object (a copy of the current one), so an object shared with other owners is never changed.
        using U = typename F::element_type;
        const bool empty = !target;
        if constexpr (std::is_copy_constructible_v<U>) target = target ? std::make_shared<U>(*target) : std::make_shared<U>();
        else target = std::make_shared<U>();
        return OpenFor(*target, kind, path, context, fresh || empty);
    } else if constexpr (Record<F>) {
        if (kind == JsonNode::Kind::Object) return std::make_unique<RecordFrame<F>>(target, path, context, fresh);
    } else if constexpr (IsList<F>::value) {
        if (kind == JsonNode::Kind::List) return std::make_unique<ListFrame<typename F::value_type>>(target, path, context);
    }
    // The wrong kind of value for the target: its codec words the error.
    if (!Codec<F>::Read(ContainerNode(kind), target, path, context) && context.error.empty()) context.Fail(path, "unexpected value");
    return nullptr;
}

// Runs the parse of `text` into `top`; false with the context's error set on failure.
bool ParseInto(std::string_view text, Frame& top, ReadContext& context);

}  // namespace json_detail

// Reads `text` into `out` without a tree (see above). On failure `out` is left unchanged (when T can be copied)
// and the error is worded as FromJson words it.
template <class T> JsonResult FromJsonStreamed(std::string_view text, T& out, const JsonReadOptions& options = {}) {
    json_detail::ReadContext context{options, {}};
    if constexpr (std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>) {
        T copy = out;
        json_detail::TopFrame<T> top(copy, context);
        if (!json_detail::ParseInto(text, top, context)) return {false, context.error};
        out = std::move(copy);
    } else {
        json_detail::TopFrame<T> top(out, context);
        if (!json_detail::ParseInto(text, top, context)) return {false, context.error};
    }
    return {};
}

}  // namespace io
