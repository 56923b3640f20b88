#pragma once
// Reads a campaigns document answered by the content server and keeps the campaigns of this game:
// those whose distribution model and one of whose compatible games equal the game's own, exactly.
// Pure work on values, so it can run off the main loop on a large answer.
#include <memory>
#include <string>

#include "content/CampaignsUpdateData.h"

namespace content {

struct FilteredCampaigns {
    std::string error;                              // not empty: the answer is not a campaigns document
    std::shared_ptr<CampaignsUpdateData> document;  // the kept campaigns, in the server's order
    std::string indentedJson;                       // `document` as the stored campaigns copy
    size_t receivedCount = 0;
};

// An answer is a campaigns document when it is a JSON object whose "campaigns" (any case) is an array.
FilteredCampaigns FilterCampaigns(const std::string& answer, const std::string& distributionModel,
                                  const std::string& gameName);

}  // namespace content
