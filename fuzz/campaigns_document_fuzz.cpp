// The campaigns document as the content server sends it and the game stores it. Nothing may crash, and a
// document read is written to a text that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/CampaignsUpdateData.h"
#include "platform/io/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CampaignsUpdateData document;
    if (!io::FromJson(std::string_view(reinterpret_cast<const char*>(data), size), document)) return 0;
    const std::string written = io::ToJson(document, false);
    CampaignsUpdateData again;
    if (!io::FromJson(written, again) || io::ToJson(again, false) != written) std::abort();
    return 0;
}
