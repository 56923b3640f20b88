// Names from the content server become folders only when they are one safe folder name.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace contenttest;

class UnsafeNames : public ContentFixture, public ::testing::WithParamInterface<std::string> {
protected:
    // Every path under the data folder, as text relative to it.
    std::set<std::string> Tree() const {
        std::set<std::string> paths;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
            paths.insert(std::filesystem::relative(entry.path(), data.Path()).string());
        return paths;
    }
};

// The name as a campaign, as a language and as a video tip: the writers make no file for it anywhere.
TEST_P(UnsafeNames, WriteNothingForThem) {
    const std::string name = GetParam();
    http.Serve("/p.png", {200, PngBytes(2, 2), "image/png"});
    http.Serve("/v.mp4", {200, "video", "video/mp4"});
    const auto before = Tree();

    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData asCampaign;
    asCampaign.name = name;
    asCampaign.translations = {Language("en")};
    asCampaign.translations[0].logo = http.Url("/p.png");
    asCampaign.characters = {Character("A", "1", http.Url("/p.png"), {"en"})};
    asCampaign.questions = {QuestionIn(1, "A", {"en"}, {http.Url("/p.png")})};
    CampaignData asLanguage = asCampaign;
    asLanguage.name = "Safe";
    asLanguage.translations = {Language(name)};
    asLanguage.translations[0].logo = http.Url("/p.png");
    asLanguage.questions = {QuestionIn(1, "A", {name}, {http.Url("/p.png")})};
    VideoTipsUpdateData tip;
    tip.name = name;
    tip.translations = {{"en", http.Url("/v.mp4")}};
    asLanguage.videoTips = {tip};
    document->campaigns = {asCampaign, asLanguage};
    WriteAll(document);
    RunToEnd(manager->DownloadVideoTips(document));

    // The copy, the names file and the safe campaign's character picture are the only files written.
    std::set<std::string> addedFiles;
    for (const auto& path : Tree())
        if (!before.count(path) && std::filesystem::is_regular_file(data / path)) addedFiles.insert(path);
    EXPECT_EQ(addedFiles, (std::set<std::string>{"UpdateData/api_json", "UpdateData/CampaingsNamesAndIds.json",
                                                 "UpdateData/CharactersImgs/Safe/0.png"}));
    EXPECT_FALSE(std::filesystem::exists(data.Path().parent_path() / "x"));
    EXPECT_TRUE(log.Contains("Skipping the "));
}

INSTANTIATE_TEST_SUITE_P(Names, UnsafeNames,
                         ::testing::Values("../x", "a/b", ".", "", "..", std::string(300, 'n'), "a\\b", "tab\tname"));


using ContentDeletion = ContentFixture;

TEST_F(ContentDeletion, DeletesTheTreeAndTheSelectionButNothingOutsideTheRoot) {
    io::Files::WriteAll(data / "keep.txt", "mine");
    io::Files::WriteAll(Root() + "/Questions/Glimwold/en/Question.json", "{}");
    io::Files::WriteAll(Root() + "/UIText/Glimwold/en/UIText.json", "{}");
    io::Files::WriteAll(Root() + "/api_json", "{}");
    io::Prefs::SetString("SelectedCampaignPrefs", "Glimwold");
    io::Prefs::SetString("CurApiJsonHashSum", "abc");
    // Folder names a scene could set that name the root itself or what lies above it.
    manager->uiInterfaceTextFolderName = "..";
    manager->textTipsFolderName = "";
    manager->videoTipsFolderName = ".";
    manager->SetAllFilesPath();

    RunToEnd(parser->DeleteAllDownloadedFiles());

    EXPECT_FALSE(io::Files::Exists(Root() + "/Questions"));
    EXPECT_FALSE(io::Files::Exists(Root() + "/api_json"));
    EXPECT_TRUE(io::Files::Exists(Root() + "/UIText/Glimwold/en/UIText.json"));
    EXPECT_TRUE(io::Files::Exists(data / "keep.txt"));
    EXPECT_FALSE(io::Prefs::HasKey("SelectedCampaignPrefs"));
    EXPECT_EQ(io::Prefs::GetString("CurApiJsonHashSum"), "abc");
    EXPECT_EQ(log.Count("not inside the content folder"), 3);
}

}  // namespace
