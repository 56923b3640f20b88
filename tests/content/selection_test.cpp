// The campaign and language lists: fills, the player's picks, the stored keys, the events and the
// campaign-loaded line.
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Dropdown.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace contenttest;

// Fills the campaign and language dropdowns from a small document, picks entries as a player
// would, and checks the stored keys, the events and the campaign-loaded line. The constructor
// connects bare dropdowns and a text to the manager and records both events in vectors. The table
// covers fills and picks, and the tests after it cover a duplicate name, an empty document and the
// line's timing. Stored keys steer the fills, so they have to be written before the first one.
class Selection : public ContentFixture {
protected:
    Selection() {
        campaigns = engine::GameObject::Create("Campaigns")->AddComponent<ui::Dropdown>();
        languages = engine::GameObject::Create("Languages")->AddComponent<ui::Dropdown>();
        manager->campaignDropDown = campaigns;
        manager->languageDropDown = languages;
        manager->campaignSelectionMsgTxt = engine::GameObject::Create("Line")->AddComponent<ui::Text>();
        UpdateAPIManager::onCampaignChanged.Listen(*manager, [this](std::string name) { campaignEvents.push_back(name); });
        UpdateAPIManager::onLangChanged.Listen(*manager, [this](std::string lang) { languageEvents.push_back(lang); });

        // "Beta" offers French only: one of its questions has no German.
        auto document = std::make_shared<CampaignsUpdateData>();
        CampaignData alpha;
        alpha.id = 1;
        alpha.name = "Alpha";
        alpha.translations = {Language("en"), Language("ro")};
        // The two questions name the same languages in opposite order, yet the list is expected as
        // en, ro. A language counts when every question has it, wherever it stands.
        alpha.questions = {QuestionIn(1, "A", {"en", "ro"}), QuestionIn(2, "A", {"ro", "en"})};
        CampaignData beta;
        beta.id = 2;
        beta.name = "Beta";
        beta.translations = {Language("de"), Language("fr")};
        beta.questions = {QuestionIn(3, "B", {"de", "fr"}), QuestionIn(4, "B", {"fr"})};
        // Same name under another id. The expected campaignID for Alpha stays 1, so a pick must
        // resolve to the first entry and not to id 3.
        CampaignData alphaAgain = alpha;
        alphaAgain.id = 3;
        document->campaigns = {alpha, beta, alphaAgain};
        parser->SetCampaignsUpdateData(document);
    }

    ui::Dropdown* campaigns = nullptr;
    ui::Dropdown* languages = nullptr;
    std::vector<std::string> campaignEvents, languageEvents;
};

// One row gives the keys stored beforehand, the actions to take and the full state expected
// afterwards. The value fields are positions in the dropdowns, while campaignID is the id from the
// document, so Beta is value 1 and id 2.
struct SelectionCase {
    const char* what;
    std::vector<std::pair<const char*, const char*>> stored;  // settings before
    int fills;
    int pickCampaign;  // -1: none
    int pickLanguage;  // -1: none
    const char* campaign;
    const char* language;
    std::vector<std::string> languageOptions;
    int campaignValue, languageValue, campaignID;
    std::vector<std::string> campaignEvents, languageEvents;
    bool showLoadedLine;
};

class SelectionTable : public Selection, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTable, StoresAndAnnounces) {
    const SelectionCase& c = GetParam();
    for (const auto& [key, value] : c.stored) io::Prefs::SetString(key, value);
    // Three fills in a row must leave the same options as one, so a fill replaces the list and
    // does not append to it.
    for (int i = 0; i < c.fills; ++i) manager->FillDropDownValues();
    // The campaign is picked before the language because its pick rebuilds the language list, and
    // a language index only has meaning in the list of the current campaign.
    if (c.pickCampaign >= 0) campaigns->SetValue(c.pickCampaign);
    if (c.pickLanguage >= 0) languages->SetValue(c.pickLanguage);

    EXPECT_EQ(io::Prefs::GetString("SelectedCampaignPrefs"), c.campaign);
    EXPECT_EQ(io::Prefs::GetString("SelectedLanguagePrefs"), c.language);
    EXPECT_EQ(campaigns->options, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(languages->options, c.languageOptions);
    EXPECT_EQ(campaigns->value(), c.campaignValue);
    EXPECT_EQ(languages->value(), c.languageValue);
    EXPECT_EQ(manager->campaignID, c.campaignID);
    EXPECT_EQ(campaignEvents, c.campaignEvents);
    EXPECT_EQ(languageEvents, c.languageEvents);
    EXPECT_EQ(manager->needToShowContentUpdMsg, c.showLoadedLine);
    // Neither a fill nor a language pick may write this key; only picking a campaign does.
    EXPECT_EQ(io::Prefs::HasKey("CampaignUpdated"), c.pickCampaign >= 0);
}

// In CampaignPickTakesItsFirstLanguageSilently the fill shows Alpha with the stored "ro". Picking
// index 1 selects Beta, which lacks "ro", so "fr" is stored at index 0 and only the campaign event
// is raised. The two LastSelected rows show that picking the last announced entry still raises its
// event but leaves the loaded line off.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectionTable,
    ::testing::Values(
        SelectionCase{"FirstFillStoresTheFirstCampaignAndLanguage", {}, 1, -1, -1, "Alpha", "en", {"en", "ro"}, 0, 0, 1, {}, {}, false},
        SelectionCase{"FillShowsTheStoredLanguage", {{"SelectedCampaignPrefs", "Alpha"}, {"SelectedLanguagePrefs", "ro"}}, 1, -1, -1, "Alpha", "ro", {"en", "ro"}, 0, 1, 1, {}, {}, false},
        SelectionCase{"RepeatedFillsListEachNameOnce", {{"SelectedCampaignPrefs", "Beta"}}, 3, -1, -1, "Beta", "fr", {"fr"}, 1, 0, 2, {}, {}, false},
        SelectionCase{"CampaignPickTakesItsFirstLanguageSilently", {{"SelectedLanguagePrefs", "ro"}}, 1, 1, -1, "Beta", "fr", {"fr"}, 1, 0, 2, {"Beta"}, {}, true},
        SelectionCase{"PickOfTheLastAnnouncedCampaignShowsNoLine", {{"LastSelectedCampaignPrefs", "Beta"}}, 1, 1, -1, "Beta", "fr", {"fr"}, 1, 0, 2, {"Beta"}, {}, false},
        SelectionCase{"LanguagePickIsAnnounced", {}, 1, -1, 1, "Alpha", "ro", {"en", "ro"}, 0, 1, 1, {}, {"ro"}, true},
        SelectionCase{"PickOfTheLastAnnouncedLanguageShowsNoLine", {{"LastSelectedLanguagePrefs", "ro"}}, 1, -1, 1, "Alpha", "ro", {"en", "ro"}, 0, 1, 1, {}, {"ro"}, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Selection, DuplicateCampaignNameIsLoggedAndSkipped) {
    manager->FillDropDownValues();
    EXPECT_TRUE(log.Contains("Campaign listed twice, keeping the first: \"Alpha\""));
}

// The document here exists but has no campaigns. The first fill has already stored a language, so
// the key is deleted before the second one; otherwise its presence would prove nothing.
TEST_F(Selection, WithoutADocumentTheLanguageListEmptiesAndNothingIsStored) {
    manager->FillDropDownValues();
    parser->SetCampaignsUpdateData(std::make_shared<CampaignsUpdateData>());
    io::Prefs::DeleteKey("SelectedLanguagePrefs");
    manager->FillDropDownValues();
    EXPECT_TRUE(languages->options.empty());
    EXPECT_FALSE(io::Prefs::HasKey("SelectedLanguagePrefs"));
}

TEST_F(Selection, LoadedLineShowsOnceAndANewOneCancelsTheOldHide) {
    io::Prefs::SetString("SelectedCampaignPrefs", "Alpha");
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    // The second entry of textContent supplies the end of the line, after the quoted campaign and
    // language.
    io::Files::WriteAll(Root() + "/UIText/Alpha/en/UIText.json", R"({"textContent": ["Hi", "is ready"]})");
    const auto& line = *manager->campaignSelectionMsgTxt;

    // The flag asks for the line and the text load uses it up, so one pick leads to one line
    // however often the texts are loaded.
    manager->needToShowContentUpdMsg = true;
    RunToEnd(table->LoadUITextFromJson());
    EXPECT_EQ(line.text, "\"Alpha - en\" is ready");
    EXPECT_FALSE(manager->needToShowContentUpdMsg);
    // The second message starts at 4 s. At 7 s it must still show although the first was due to
    // end at 6 s, and at 10.5 s it must be gone, its own 6 s having ended at 10 s.
    Advance(4);
    manager->StartCampaignLoadedMessage("Alpha");
    Advance(3);  // past the first line's 6 s: the second one still shows
    EXPECT_TRUE(line.gameObject().activeSelf());
    Advance(3.5);
    EXPECT_FALSE(line.gameObject().activeSelf());
    EXPECT_EQ(line.text, "");

    RunToEnd(table->LoadUITextFromJson());  // a later load without a new pick shows nothing
    EXPECT_FALSE(line.gameObject().activeSelf());
    // A running download suppresses the line even when it is asked for directly.
    manager->isDownloadingNow = true;
    manager->StartCampaignLoadedMessage("Alpha");
    EXPECT_FALSE(line.gameObject().activeSelf());
}

}  // namespace
