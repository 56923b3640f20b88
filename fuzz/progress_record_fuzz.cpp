// A player's progress record as another device of the room sends it. Nothing may crash, and a record read is
// written to a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/io/Json.h"
#include "quiz/User.h"
#include "room/PeerRecordLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    User record;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!io::FromJson(text, record, room::PeerRecordOptions())) return 0;
    const std::string written = io::ToJson(record, true);
    User again;
    if (!io::FromJson(written, again, room::PeerRecordOptions()) || io::ToJson(again, true) != written) std::abort();
    return 0;
}
