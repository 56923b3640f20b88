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

// An answer is a campaigns document when it is a JSON object whose "campaigns" (any case) is an array. Of the
// game's campaigns, those with names that cannot be folder names are dropped too (DropUnusableNames).
FilteredCampaigns FilterCampaigns(const std::string& answer, const std::string& distributionModel,
                                  const std::string& gameName);

// Drops, each with a log line, every campaign whose name and every campaign language whose code is not one
// safe folder name: such a name never becomes a folder, a selection, a room or a report name. A dropped
// language leaves every translation list of its campaign, so the lists stay paired by position.
void DropUnusableNames(CampaignsUpdateData& document);

}  // namespace content
