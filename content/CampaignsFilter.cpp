/*
 * Turns the server's answer into this game's campaigns in a fixed order: parse, count, keep the
 * matching campaigns, drop unusable names, then write the JSON copy. The copy is made last, so it
 * holds the same campaigns as the returned records. Everything works on the arguments and local
 * values, with no state kept between calls.
 */
#include "content/CampaignsFilter.h"

#include <algorithm>

#include "content/ContentSelection.h"
#include "platform/io/Json.h"
#include "platform/io/JsonStream.h"

namespace content {
namespace {

// The answer as read: `campaigns` stays empty unless the document gives it as a list.
struct CampaignsAnswer {
    // Tells a missing list from an empty one: {} leaves this unset and ends in an error, while
    // {"campaigns": []} succeeds with a count of 0.
    std::optional<std::vector<CampaignData>> campaigns;

    template <class V> void Fields(V& v) { v("campaigns", campaigns); }
};

// Removes the entries in one of `languages` (an entry without a language matches none).
template <class Translation>
void DropLanguages(std::vector<Translation>& translations, const std::vector<std::optional<std::string>>& languages) {
    std::erase_if(translations, [&](const Translation& t) {
        return std::find(languages.begin(), languages.end(), t.language) != languages.end();
    });
}

// Works for any record type that has a `translations` list.
template <class Record>
void DropLanguagesOfEach(std::vector<Record>& records, const std::vector<std::optional<std::string>>& languages) {
    for (auto& record : records) DropLanguages(record.translations, languages);
}

// Collects the codes first and erases afterwards, because the campaign's own list is both the
// source of the codes and one of the lists being cut.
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
    // Questions nest deeper: the category and each answer carry their own lists, which the call on
    // the questions themselves does not reach.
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

// On an error only `error` is filled: `document` stays null and the count 0, so callers must test
// `error` first.
FilteredCampaigns FilterCampaigns(const std::string& answer, const std::string& distributionModel,
                                  const std::string& gameName) {
    FilteredCampaigns result;
    // Read straight into the records: a large document of many small values never becomes a tree.
    CampaignsAnswer read;
    if (const auto parsed = io::FromJsonStreamed(answer, read); !parsed) {
        result.error = parsed.error.starts_with("malformed JSON") ? "The answer is not JSON: " + parsed.error
                                                                  : "The campaigns document is malformed: " + parsed.error;
        return result;
    }
    if (!read.campaigns) {
        result.error = "The answer is not a campaigns document";
        return result;
    }
    auto document = std::make_shared<CampaignsUpdateData>();
    document->campaigns = std::move(*read.campaigns);
    // Counted before any removal: 10 campaigns received and 3 kept still gives 10.
    result.receivedCount = document->campaigns.size();
    std::erase_if(document->campaigns, [&](const CampaignData& campaign) {
        const auto& games = campaign.compatibleGames;
        return campaign.distributionModel != distributionModel ||
               std::find(games.begin(), games.end(), gameName) == games.end();
    });
    // Runs after the game filter, so only this game's campaigns have their names checked.
    DropUnusableNames(*document);
    // Must come before the move below, which leaves the local `document` null.
    result.indentedJson = io::ToJson(*document, true);
    result.document = std::move(document);
    return result;
}

}  // namespace content
