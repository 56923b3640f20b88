// The master's question order as every device of the room receives it. Nothing may crash, and an order read is
// written to a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/io/Json.h"
#include "room/FirstQuestionsList.h"
#include "room/PeerRecordLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FirstQuestionsList order;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!io::FromJson(text, order, room::PeerRecordOptions())) return 0;
    FirstQuestionsList again;
    if (!io::FromJson(io::ToJson(order, false), again) || again.questionIds != order.questionIds) std::abort();
    return 0;
}
