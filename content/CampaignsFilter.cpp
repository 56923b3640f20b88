#include "content/CampaignsFilter.h"

#include <algorithm>
#include <cctype>

#include "content/ContentSelection.h"
#include "platform/io/Json.h"

namespace content {
namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool HasCampaignList(const nlohmann::ordered_json& root) {
    if (!root.is_object()) return false;
    for (const auto& [key, value] : root.items())
        if (EqualsIgnoringCase(key, "campaigns")) return value.is_array();
    return false;
}

// Removes the entries in one of `languages` (an entry without a language matches none).
template <class Translation>
void DropLanguages(std::vector<Translation>& translations, const std::vector<std::optional<std::string>>& languages) {
    std::erase_if(translations, [&](const Translation& t) {
        return std::find(languages.begin(), languages.end(), t.language) != languages.end();
    });
}

template <class Record>
void DropLanguagesOfEach(std::vector<Record>& records, const std::vector<std::optional<std::string>>& languages) {
    for (auto& record : records) DropLanguages(record.translations, languages);
}

void DropUnusableLanguages(CampaignData& campaign) {
    std::vector<std::optional<std::string>> dropped;
    for (const auto& t : campaign.translations)
        if (!IsUsableName(t.language, "language")) dropped.push_back(t.language);
    if (dropped.empty()) return;
    DropLanguages(campaign.translations, dropped);
    DropLanguagesOfEach(campaign.characters, dropped);
    DropLanguagesOfEach(campaign.textTips, dropped);
    DropLanguagesOfEach(campaign.videoTips, dropped);
    DropLanguagesOfEach(campaign.imageTips, dropped);
    DropLanguagesOfEach(campaign.userInterfaceTexts, dropped);
    DropLanguagesOfEach(campaign.questions, dropped);
    for (auto& question : campaign.questions) {
        DropLanguages(question.category.translations, dropped);
        DropLanguagesOfEach(question.answers, dropped);
    }
}

}  // namespace

void DropUnusableNames(CampaignsUpdateData& document) {
    std::erase_if(document.campaigns, [](const CampaignData& c) { return !IsUsableName(c.name, "campaign"); });
    for (auto& campaign : document.campaigns) DropUnusableLanguages(campaign);
}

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
    result.receivedCount = document->campaigns.size();
    std::erase_if(document->campaigns, [&](const CampaignData& campaign) {
        const auto& games = campaign.compatibleGames;
        return campaign.distributionModel != distributionModel ||
               std::find(games.begin(), games.end(), gameName) == games.end();
    });
    DropUnusableNames(*document);
    result.indentedJson = io::ToJson(*document, true);
    result.document = std::move(document);
    return result;
}

}  // namespace content
