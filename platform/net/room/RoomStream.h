#pragma once
// The numbers one observed component sends per write of its room view: written by the object's owner,
// read in write order on every other device. On the wire they are one text of decimal numbers.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace net {

class RoomStream {
public:
    static constexpr size_t kMaxValues = 64;

    static RoomStream Writing() { return RoomStream(true, {}); }
    // The numbers of a received text; none (logged by the caller) for a token that is not a number or more
    // than kMaxValues numbers.
    static std::optional<RoomStream> Reading(const std::string& text);

    bool isWriting() const { return writing_; }
    void SendNext(float value) { values_.push_back(value); }
    // The next number read, or none when the stream is used up.
    std::optional<float> ReceiveNext();
    // Numbers not yet read.
    size_t Remaining() const { return values_.size() - read_; }
    std::string Text() const;

private:
    RoomStream(bool writing, std::vector<float> values) : writing_(writing), values_(std::move(values)) {}

    bool writing_;
    std::vector<float> values_;
    size_t read_ = 0;
};

// A component a room view observes: it writes its state on the owner and reads it everywhere else.
class RoomStreamObserver {
public:
    virtual ~RoomStreamObserver() = default;
    virtual void OnRoomSerializeView(RoomStream& stream) = 0;
};

}  // namespace net
