// The campaigns document as the content server sends it and the game stores it. Nothing may crash; a document
// read is written to a text that reads back the same; and what the game's reader without a tree accepts, the
// tree reader reads alike.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/CampaignsUpdateData.h"
#include "platform/io/Json.h"
#include "platform/io/JsonStream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CampaignsUpdateData streamed;
    const bool streamedOk = static_cast<bool>(io::FromJsonStreamed(text, streamed));
    CampaignsUpdateData document;
    if (!io::FromJson(text, document)) {
        if (streamedOk) std::abort();
        return 0;
    }
    const std::string written = io::ToJson(document, false);
    if (streamedOk && io::ToJson(streamed, false) != written) std::abort();
    CampaignsUpdateData again;
    if (!io::FromJsonStreamed(written, again) || io::ToJson(again, false) != written) std::abort();
    return 0;
}
