#pragma once
// A shared reference to a record of any type, read back only as the type it holds.
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace engine {

class AnyRef {
public:
    AnyRef() = default;
    template <class T>
    AnyRef(std::shared_ptr<T> record) : record_(std::move(record)), type_(typeid(T)) {}

    template <class T>
    std::shared_ptr<T> As() const {
        if (!record_ || type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(record_);
    }
    bool HasValue() const { return record_ != nullptr; }
    explicit operator bool() const { return HasValue(); }

private:
    std::shared_ptr<void> record_;
    std::type_index type_ = typeid(void);
};

}  // namespace engine
