#pragma once
// How records sent by other devices of the room are read: every list they carry is bounded, so a peer's
// payload cannot make this device hold an unbounded list.
#include "platform/io/JsonFields.h"

namespace room {

inline io::JsonReadOptions PeerRecordOptions() {
    io::JsonReadOptions options;
    options.maxListLength = 10000;
    return options;
}

}  // namespace room
