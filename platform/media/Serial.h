#pragma once
// A number no other object of the process has had. A copy takes a new one, so a changed copy can never
// pass for its original: the renderer tells pictures apart by it, where an address may be reused.
#include <atomic>
#include <cstdint>

namespace media {

class Serial {
public:
    Serial() : value_(Next()) {}
    Serial(const Serial&) : value_(Next()) {}
    Serial& operator=(const Serial&) {
        value_ = Next();
        return *this;
    }

    uint64_t value() const { return value_; }

private:
    static uint64_t Next() {
        static std::atomic<uint64_t> last{0};
        return ++last;
    }

    uint64_t value_;
};

}  // namespace media
