#pragma once
// A message with its exact wire text, for the codec tests of the room, chat and voice messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/net/room/RoomMessageCodec.h"

namespace nettest {

template <class Message>
struct WireCase {
    Message message;
    std::string text;
};

// The message encodes to its text, and the text decodes to a message of the same type that encodes alike.
template <class Message, class Encode, class Decode>
void ExpectRoundTrips(const WireCase<Message>& c, Encode encode, Decode decode) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(encode(c.message), c.text);
    std::string error;
    const std::optional<Message> decoded = decode(c.text, error, net::kMaxRoomMessageBytes);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->index(), c.message.index());
    EXPECT_EQ(encode(*decoded), c.text);
}

}  // namespace nettest
