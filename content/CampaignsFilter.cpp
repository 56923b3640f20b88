/*
 * Parses the answer, checks its outer shape, reads it into typed data, then drops foreign
 * campaigns and encodes the rest. The first failing step fills error and returns early, leaving
 * document null.
 */
#include "content/CampaignsFilter.h"

#include <algorithm>
#include <cctype>

#include "platform/io/Json.h"

namespace content {
namespace {

// Sizes are compared first because std::equal would otherwise read past a shorter b; unsigned char
// keeps std::tolower defined for bytes above 127.
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool HasCampaignList(const nlohmann::ordered_json& root) {
    if (!root.is_object()) return false;
    // The first key that matches decides, so {"Campaigns": 1, "campaigns": []} is refused.
    for (const auto& [key, value] : root.items())
        if (EqualsIgnoringCase(key, "campaigns")) return value.is_array();
    return false;
}

}  // namespace

FilteredCampaigns FilterCampaigns(const std::string& answer, const std::string& distributionModel,
                                  const std::string& gameName) {
    FilteredCampaigns result;
    std::string parseError;
    const auto root = io::ParseJson(answer, &parseError);
    if (!root || !HasCampaignList(*root)) {
        result.error = root ? "The answer is not a campaigns document" : "The answer is not JSON: " + parseError;
        return result;
    }
    auto document = std::make_shared<CampaignsUpdateData>();
    if (const auto read = io::FromJsonValue(*root, *document); !read) {
        result.error = "The campaigns document is malformed: " + read.error;
        return result;
    }
    // Counted before the erase, so it includes the campaigns dropped below.
    result.receivedCount = document->campaigns.size();
    std::erase_if(document->campaigns, [&](const CampaignData& campaign) {
        const auto& games = campaign.compatibleGames;
        return campaign.distributionModel != distributionModel ||
               std::find(games.begin(), games.end(), gameName) == games.end();
    });
    // Encoded before the next line moves the pointer away.
    result.indentedJson = io::ToJson(*document, true);
    result.document = std::move(document);
    return result;
}

}  // namespace content
