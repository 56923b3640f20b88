// One whole write of a campaigns document into the content tree against a local media server, and
// what the interface then shows of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace contenttest;

class ContentWrite : public ContentFixture {
protected:
    // Two languages; "Beta" (code 1) has question 1 only in English; question 0's Romanian picture
    // is missing on the server and question 2's picture does not decode; a second campaign's name
    // is not a usable folder name.
    std::shared_ptr<CampaignsUpdateData> Document() {
        // The answers are registered before the document is written. "/missing.png" is left out on
        // purpose, so asking for it gives a 404. The three pictures differ in size, which lets
        // later checks tell from the width which one was loaded.
        http.Serve("/alpha.png", {200, PngBytes(6, 4), "image/png"});
        http.Serve("/beta.jpg", {200, JpegBytes(8, 8), "image/jpeg"});
        http.Serve("/logo.jpg", {200, JpegBytes(12, 5), "image/jpeg"});
        http.Serve("/broken.png", {200, "not a picture", "image/png"});
        auto document = std::make_shared<CampaignsUpdateData>();
        CampaignData campaign;
        campaign.id = 6;
        campaign.name = "Glimwold";
        campaign.translations = {Language("en"), Language("ro")};
        campaign.translations[0].logo = http.Url("/logo.jpg");
        // Listed with code 2 before code 1, so list order and code order differ and a test can see
        // which one was used.
        campaign.characters = {Character("Alpha", "2", http.Url("/alpha.png"), {"en", "ro"}),
                               Character("Beta", "1", http.Url("/beta.jpg"), {"en", "ro"})};
        // The links go by language position: the first is the English picture, the second the
        // Romanian one.
        campaign.questions = {QuestionIn(10, "Alpha", {"en", "ro"}, {http.Url("/alpha.png"), http.Url("/missing.png")}),
                              QuestionIn(11, "Beta", {"en"}, {http.Url("/beta.jpg")}),
                              QuestionIn(12, "Alpha", {"en", "ro"}, {http.Url("/broken.png")}),
                              QuestionIn(13, "Beta", {"en", "ro"})};
        UIUpdateData greeting;
        greeting.identifier = "greetTxt";
        greeting.translations = {{"en", "Hello <b>all</b>"}, {"ro", "Salut"}};
        campaign.userInterfaceTexts = {greeting};
        TextTipsUpdateData tip;
        tip.translations = {{"en", "Tip en"}, {"ro", "Tip ro"}};
        campaign.textTips = {tip};
        document->campaigns.push_back(campaign);
        // A copy that differs only in id and name, so the name alone can be the reason for
        // skipping it.
        CampaignData unsafe = campaign;
        unsafe.id = 7;
        unsafe.name = "../x";
        document->campaigns.push_back(unsafe);
        return document;
    }

    // Reads a stored question file back as ids in file order. A missing or unreadable file is
    // reported and gives an empty list; EXPECT is used because ASSERT cannot return from a
    // function with a result.
    std::vector<int> QuestionIds(const std::string& language) {
        Quiz quiz;
        const auto text = io::Files::ReadAll(Root() + "/Questions/Glimwold/" + language + "/Question.json");
        EXPECT_TRUE(text && io::FromJson(*text, quiz)) << language;
        std::vector<int> ids;
        for (const auto& q : quiz.questionList) ids.push_back(q.id);
        return ids;
    }
};

TEST_F(ContentWrite, DocumentBecomesTheContentTree) {
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    WriteAll(Document());

    // Questions ordered by category code (Beta 1 before Alpha 2), the English-only one absent in Romanian.
    EXPECT_EQ(QuestionIds("en"), (std::vector<int>{11, 13, 10, 12}));
    // Question 11 has no Romanian translation, which leaves 13 before the two Alpha questions; 10
    // and 12 share a code and keep their document order.
    EXPECT_EQ(QuestionIds("ro"), (std::vector<int>{13, 10, 12}));
    Quiz ro;
    ASSERT_TRUE(io::FromJson(*io::Files::ReadAll(Root() + "/Questions/Glimwold/ro/Question.json"), ro));
    EXPECT_EQ(ro.questionList[1].categoryName, "Alpha-ro");
    EXPECT_EQ(ro.questionList[1].catgryCode, "2");
    EXPECT_EQ(ro.questionList[1].rightAnswer, 1);
    EXPECT_EQ(ro.questionList[1].answers.size(), 2u);
    // Entry 1 is question 10, and its file is named after its position in the document, 0, not
    // after its id or sorted place. The path is recorded although the picture could not be
    // fetched.
    EXPECT_EQ(ro.questionList[1].spritePath, Root() + "/QuestionsImgs/Glimwold/ro/0.png");

    // Pictures: PNG data whatever was served; the 404 and the undecodable body store nothing.
    for (const char* stored : {"QuestionsImgs/Glimwold/en/0.png", "QuestionsImgs/Glimwold/en/1.png",
                               "CharactersImgs/Glimwold/1.png", "CharactersImgs/Glimwold/0.png",
                               "CampaignsCommonMedia/Glimwold/en/Logo.png"})
        EXPECT_TRUE(IsPng(Root() + "/" + stored)) << stored;
    EXPECT_FALSE(io::Files::Exists(Root() + "/QuestionsImgs/Glimwold/ro/0.png"));
    // Question 12 stands at position 2 and its body is not a picture, so no file is left under
    // that name.
    EXPECT_FALSE(io::Files::Exists(Root() + "/QuestionsImgs/Glimwold/en/2.png"));
    EXPECT_TRUE(log.Contains("DownloadImage error: HTTP/1.1 404"));
    EXPECT_TRUE(log.Contains("DownloadImage error: the picture could not be decoded\tfilename : 2"));

    CampaignsUpdateData copy;
    ASSERT_TRUE(io::FromJson(io::Files::ReadAll(Root() + "/api_json").value_or(""), copy));
    // The stored copy and the names file below keep both campaigns, even the one whose folders are
    // not written.
    EXPECT_EQ(copy.campaigns.size(), 2u);

    // Names file, interface texts and tips per language; the unsafe campaign wrote nothing.
    EXPECT_EQ(io::Files::ReadAll(Root() + "/CampaingsNamesAndIds.json").value_or(""), R"({"Glimwold":6,"../x":7})");
    // The array has one place per entry of the interface table, here "greetTxt" and
    // "campaignLoadedTxt". The document has no text for the second, which is stored as null so
    // that positions still match.
    EXPECT_EQ(*io::Files::ReadAll(Root() + "/UIText/Glimwold/ro/UIText.json"),
              "{\n  \"textContent\": [\n    \"Salut\",\n    null\n  ]\n}");
    EXPECT_TRUE(io::Files::ReadAll(Root() + "/TextTips/Glimwold/en/TextTips.json").value_or("").find("Tip en") != std::string::npos);
    EXPECT_TRUE(log.Contains("Skipping the campaign \"../x\""));
    EXPECT_FALSE(std::filesystem::exists(data / "x"));
    // Walks the whole data folder, to show that no temporary file is left behind even by the
    // downloads that failed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
        EXPECT_NE(entry.path().extension(), ".part") << entry.path();
    }
}

TEST_F(ContentWrite, ScreensShowTheSelectedCampaignAndLanguage) {
    const auto document = Document();
    WriteAll(document);
    io::Prefs::SetString("SelectedCampaignPrefs", "Glimwold");
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    auto* logo = engine::GameObject::Create("Logo")->AddComponent<ui::Image>();
    // Makes an image of the test the only logo to be filled.
    manager->logos = {logo};

    RunToEnd(table->LoadUITextFromJson());
    manager->UpdateLogoImages();
    EXPECT_EQ(LabelOf(0)->text, "Hello <b>all</b>");  // shown as it stands: labels read no markup
    ASSERT_TRUE(logo->sprite);
    // The object takes the size of the served logo, 12 x 5.
    EXPECT_EQ(logo->gameObject().rect.sizeDelta, (engine::Vec2{12, 5}));

    // False is the result here although both pictures load, as the two icons below show.
    EXPECT_FALSE(manager->LoadCharacterImages());
    const auto& icons = loader->categoryTexture.catgryScanTextureList;
    ASSERT_EQ(icons.size(), 2u);
    // Icons follow the character list, not the codes: Alpha comes first with code 2. Widths 6 and
    // 8 are those of "/alpha.png" and "/beta.jpg".
    EXPECT_EQ(icons[0].catgryName, "Alpha");
    EXPECT_EQ(icons[0].catgryIconSprite->rect.width, 6);
    EXPECT_EQ(icons[1].catgryName, "Beta");
    EXPECT_EQ(icons[1].catgryIconSprite->rect.width, 8);

    io::Prefs::SetString("SelectedLanguagePrefs", "ro");
    // Only the selection changed; the Romanian text comes from the files already written.
    RunToEnd(table->LoadUITextFromJson());
    EXPECT_EQ(LabelOf(0)->text, "Salut");
}

// Romanian is at position 1 in the campaign but comes first in question 20, which has no English.
// The test pins down which values survive that mismatch.
TEST_F(ContentWrite, QuestionMediaAndCategoryFollowTheLanguagesPosition) {
    http.Serve("/ro.png", {200, PngBytes(2, 2), "image/png"});
    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData campaign;
    campaign.name = "Glimwold";
    campaign.translations = {Language("en"), Language("ro")};
    campaign.characters = {Character("Alpha", "1", "", {"en", "ro"})};
    // Listed in Romanian only, so nothing stands at Romanian's position 1; its category has one translation.
    campaign.questions = {QuestionIn(20, "Alpha", {"ro"}, {http.Url("/ro.png")}),
                          QuestionIn(21, "Nobody", {"en", "ro"})};
    document->campaigns = {campaign};
    // A stored language the campaign does not offer: characters are matched by their first translation.
    io::Prefs::SetString("SelectedLanguagePrefs", "fr");
    WriteAll(document);

    Quiz ro;
    ASSERT_TRUE(io::FromJson(io::Files::ReadAll(Root() + "/Questions/Glimwold/ro/Question.json").value_or(""), ro));
    ASSERT_EQ(ro.questionList.size(), 2u);
    const Question& nobody = ro.questionList[0];  // code -1 sorts first
    EXPECT_EQ(nobody.id, 21);
    // No character is called "Nobody", so there is no code to take and the type index is -1 as
    // well. That puts question 21 ahead of Alpha's code 1.
    EXPECT_EQ(nobody.typeIndex, -1);
    const Question& alpha = ro.questionList[1];
    // Named 0 after the question's place in the document, although it is entry 1 in the sorted
    // list.
    EXPECT_EQ(alpha.spritePath, Root() + "/QuestionsImgs/Glimwold/ro/0.png");
    EXPECT_TRUE(IsPng(alpha.spritePath));
    // The category has no translation at Romanian's position 1, so its id and name stay at their
    // empty values while the picture is still stored.
    EXPECT_EQ(alpha.categoryID, 0);
    EXPECT_EQ(alpha.categoryName, "");
    EXPECT_TRUE(log.Contains("Something wrong with the character translation"));
}

// The rebuild without force (the room master's): the question files are written again from the document, and a
// question picture is fetched only once the rebuild had to create a missing picture folder.
TEST_F(ContentWrite, ARebuildWithoutForceFetchesPicturesOnlyIntoFoldersItCreates) {
    io::Prefs::SetString("SelectedLanguagePrefs", "en");
    const auto document = Document();
    for (const char* language : {"en", "ro"})  // left by an earlier download
        ASSERT_TRUE(io::Files::CreateDirectories(Root() + "/QuestionsImgs/Glimwold/" + language));

    RunToEnd(manager->SaveQuestionsToJsonFile(document, false));
    EXPECT_EQ(QuestionIds("en"), (std::vector<int>{11, 13, 10, 12}));
    EXPECT_EQ(http.RequestCount(), 0u) << "no picture fetched into a folder that was there";
    EXPECT_EQ(manager->categoriesByCampaigns.count("Glimwold"), 1u);

    std::filesystem::remove_all(Root() + "/QuestionsImgs/Glimwold/en");
    RunToEnd(manager->SaveQuestionsToJsonFile(document, false));
    EXPECT_TRUE(IsPng(Root() + "/QuestionsImgs/Glimwold/en/0.png"));
    EXPECT_TRUE(IsPng(Root() + "/QuestionsImgs/Glimwold/en/1.png"));
}

// The campaign number by name: 6 (the default campaign's) with no campaign and no file, which it then does not
// write; the call that writes the file answers -1 and the next one reads it; names compare exactly.
TEST_F(ContentWrite, CampaignNumbersByName) {
    const std::string namesFile = Root() + "/CampaingsNamesAndIds.json";
    EXPECT_EQ(parser->GetCampaignIDByName("Glimwold"), 6);
    EXPECT_FALSE(io::Files::Exists(namesFile));

    auto document = std::make_shared<CampaignsUpdateData>();
    for (const auto& [id, name] : {std::pair{21, "Lantern"}, std::pair{22, "lantern"}}) {
        CampaignData campaign;
        campaign.id = id;
        campaign.name = name;
        document->campaigns.push_back(campaign);
    }
    parser->SetCampaignsUpdateData(document);
    EXPECT_EQ(parser->GetCampaignIDByName("Lantern"), -1) << "the call that writes the file";
    EXPECT_TRUE(io::Files::Exists(namesFile));
    const struct {
        const char* name;
        int id;
    } cases[] = {{"Lantern", 21}, {"lantern", 22}, {"LANTERN", -1}, {"Compass", -1}, {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(parser->GetCampaignIDByName(c.name), c.id) << c.name;

    ASSERT_TRUE(io::Files::WriteAll(namesFile, "[1, 2]"));
    EXPECT_EQ(parser->GetCampaignIDByName("Lantern"), -1) << "a file that is not a name map";
}

}  // namespace
