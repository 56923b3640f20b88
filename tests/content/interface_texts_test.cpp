// The interface-text table: which file a load reads, how a missing folder is rebuilt, the fallbacks
// and the lookups.
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace contenttest;

class InterfaceTexts : public ContentFixture {
protected:
    // "greetTxt" stands at positions 0 and 2, so tests can tell what goes by position from what
    // goes by identifier.
    InterfaceTexts() : ContentFixture({"greetTxt", "campaignLoadedTxt", "greetTxt", "managerRewardEmail"}) {}
    // After the start-up load of the built-in texts, the labels show the scene's own texts.
    void SetUp() override {
        ContentFixture::SetUp();
        Advance(0.1);
        // Each label gets a text of its own; one that still shows it afterwards was not touched by
        // the load.
        for (size_t i = 0; i < table->allText.size(); ++i) LabelOf(i)->text = "scene " + std::to_string(i);
        io::Prefs::SetString("SelectedCampaignPrefs", "Alpha");
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
    }
    std::string StoredFile() const { return Root() + "/UIText/Alpha/en/UIText.json"; }
    std::vector<std::string> Labels() const {
        std::vector<std::string> texts;
        for (size_t i = 0; i < table->allText.size(); ++i) texts.push_back(LabelOf(i)->text);
        return texts;
    }
};

struct FileCase {
    const char* what;
    std::optional<std::string> file;  // none: no stored file
    std::vector<std::string> labels;
    std::string greeting;  // lookup of "greetTxt"
    std::string loadedLine = "is loaded";  // lookup of "campaignLoadedTxt": the built-in text unless the file has one
};

class InterfaceTextFiles : public InterfaceTexts, public ::testing::WithParamInterface<FileCase> {};

TEST_P(InterfaceTextFiles, LoadApplies) {
    const FileCase& c = GetParam();
    table->builtInTextsResource = "Quiz/UIText";
    if (c.file) io::Files::WriteAll(StoredFile(), *c.file);
    RunToEnd(table->LoadUITextFromJson());
    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(table->GetUITextByIndentifier("greetTxt"), c.greeting);
    EXPECT_EQ(table->GetUITextByIndentifier("campaignLoadedTxt"), c.loadedLine);
    EXPECT_EQ(table->GetUITextByIndentifier("nowhere"), "");
}

const std::string kBuiltInFirst = "I accept the terms and the privacy policy";

INSTANTIATE_TEST_SUITE_P(
    Cases, InterfaceTextFiles,
    ::testing::Values(
        FileCase{"StoredFile", R"({"textContent": ["Hi", "done", "Hey", "boss@example.test"]})",
                 {"Hi", "done", "Hey", "boss@example.test"}, "Hi", "done"},
        // An entry the table lists without a text shows the built-in text; one with nothing built in
        // is emptied, and one past the file's end keeps its label's text.
        FileCase{"NullTextFallsBackToTheBuiltInText", R"({"textContent": [null, null]})",
                 {"", "is loaded", "scene 2", "scene 3"}, ""},
        FileCase{"EmptyTextFallsBackToTheBuiltInText", R"({"textContent": ["Hi", ""]})",
                 {"Hi", "is loaded", "scene 2", "scene 3"}, "Hi"},
        FileCase{"ShortFileFallsBackToTheBuiltInText", R"({"textContent": ["Hi"]})",
                 {"Hi", "is loaded", "scene 2", "scene 3"}, "Hi"},
        FileCase{"NoStoredFileUsesTheBuiltInTexts", std::nullopt,
                 {kBuiltInFirst, "is loaded", "Downloading updates...", "Downloading the interface texts"}, kBuiltInFirst},
        FileCase{"EmptyFileUsesTheBuiltInTexts", "",
                 {kBuiltInFirst, "is loaded", "Downloading updates...", "Downloading the interface texts"}, kBuiltInFirst},
        FileCase{"UnreadableFileChangesNothing", "{not json", {"scene 0", "scene 1", "scene 2", "scene 3"}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Campaign "Alpha" in English, whose one interface text "greetTxt" says `text`.
CampaignData Greeting(const std::string& text) {
    CampaignData alpha;
    alpha.name = "Alpha";
    alpha.translations = {Language("en")};
    UIUpdateData greeting;
    greeting.identifier = "greetTxt";
    greeting.translations = {{"en", text}};
    alpha.userInterfaceTexts = {greeting};
    return alpha;
}

TEST_F(InterfaceTexts, MissingFolderIsRebuiltOnceThenTheLoadAppliesIt) {
    auto document = std::make_shared<CampaignsUpdateData>();
    document->campaigns = {Greeting("Rebuilt hi")};
    parser->SetCampaignsUpdateData(document);
    io::Files::WriteAll(Root() + "/api_json", io::ToJson(*document, true));

    RunToEnd(table->LoadUITextFromJson());
    Advance(0.1);  // the second load started by the first
    EXPECT_TRUE(io::Files::Exists(StoredFile()));
    // The document has no campaign-loaded text: its label shows the built-in one.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Rebuilt hi", "is loaded", "Rebuilt hi", ""}));
}

TEST_F(InterfaceTexts, ACampaignWithoutAnEntryWritesNoTextForIt) {
    // "Alpha" greets; "Beta" has no greeting, so its file holds none, not Alpha's.
    auto document = std::make_shared<CampaignsUpdateData>();
    const CampaignData alpha = Greeting("Alpha hi");
    CampaignData beta = alpha;
    beta.name = "Beta";
    beta.userInterfaceTexts.clear();
    document->campaigns = {alpha, beta};
    RunToEnd(manager->SaveUITextToJsonFile(document));
    EXPECT_EQ(io::Files::ReadAll(Root() + "/UIText/Beta/en/UIText.json").value_or(""),
              "{\n  \"textContent\": [\n    null,\n    null,\n    null,\n    null\n  ]\n}");
}

TEST_F(InterfaceTexts, FolderThatStaysMissingEndsOnTheBuiltInTexts) {
    // A campaigns copy whose document writes no interface-text file: no endless rebuild and reload.
    parser->SetCampaignsUpdateData(std::make_shared<CampaignsUpdateData>());
    io::Files::WriteAll(Root() + "/api_json", "{}");
    RunToEnd(table->LoadUITextFromJson());
    // Leaves room for further rounds, which would show if the load kept restarting itself.
    Advance(1);
    EXPECT_FALSE(io::Files::Exists(Root() + "/UIText"));
    EXPECT_EQ(LabelOf(0)->text, kBuiltInFirst);
    // The built-in texts count as loaded, just like texts from a file.
    EXPECT_TRUE(table->uIInterfaceText.has_value());
}

// There is no Romanian file and no frame runs after the raise, so "Hi" comes from the texts in
// memory and not from a new read.
TEST_F(InterfaceTexts, LanguagePickReappliesTheLoadedTexts) {
    io::Files::WriteAll(StoredFile(), R"({"textContent": ["Hi"]})");
    RunToEnd(table->LoadUITextFromJson());
    LabelOf(0)->text = "changed";
    UpdateAPIManager::onLangChanged.Raise("ro");
    EXPECT_EQ(LabelOf(0)->text, "Hi");
}

}  // namespace
