// The selected campaign's stored pictures on the interface and the category icon list.
#include <gtest/gtest.h>

#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Image.h"
#include "tests/content/ContentFixture.h"

namespace {

using namespace contenttest;

// Writes small pictures into the folders of the selected campaign and checks what the manager puts
// on the interface and into the category icon list. The constructor stores Alpha and "en" as the
// selection, and these have to match the folders the tests write to. Pictures must be on disk
// before an update method is called, as that call does the loading. A picture that is missing or
// cannot be decoded leaves the scene's own sprite, and an icon list with nothing usable gives way
// to the built-in icons.
class StoredPictures : public ContentFixture {
protected:
    StoredPictures() {
        io::Prefs::SetString("SelectedCampaignPrefs", "Alpha");
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
    }
    ui::Image* NewImage(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<ui::Image>();
    }
    void StoreCommon(const std::string& file, int width, int height) {
        io::Files::WriteAll(Root() + "/CampaignsCommonMedia/Alpha/en/" + file, PngBytes(width, height));
    }
};

// The width of 1001 is odd on purpose: half of it is cut to the whole number 500 for the
// background, while the splash keeps all 1001. The tutorial picture also sets the size of its
// object, here to 7 by 9.
TEST_F(StoredPictures, BrandingPicturesReplaceTheScenesOnes) {
    auto* background = NewImage("Background");
    auto* splash = NewImage("Splash");
    auto* tutorial = NewImage("Tutorial");
    auto* logo = NewImage("Logo");
    manager->allBackgroundImages = {background};
    manager->splashScreenBackground = splash;
    manager->tutorGameImageBackground = tutorial;
    manager->logos = {logo};
    // File names are read from the manager's own fields, so the test follows them if they change.
    StoreCommon(manager->bgSpriteName, 1001, 3);
    StoreCommon(manager->splashSpriteName, 1001, 3);
    StoreCommon(manager->tutorialSpriteName, 7, 9);

    manager->UpdateLogoImages();  // no stored logo: the scene's stays
    manager->UpdateSplashImages();
    manager->UpdateBackgroundImages();
    manager->UpdateTutorialGameImage();

    EXPECT_FALSE(logo->sprite);
    ASSERT_TRUE(background->sprite && splash->sprite && tutorial->sprite);
    EXPECT_EQ(background->sprite->rect.width, 500);  // the left half
    EXPECT_EQ(splash->sprite->rect.width, 1001);
    EXPECT_EQ(tutorial->gameObject().rect.sizeDelta, (engine::Vec2{7, 9}));
}

TEST_F(StoredPictures, UndecodablePictureKeepsTheScenesSprite) {
    auto* background = NewImage("Background");
    manager->allBackgroundImages = {background};
    io::Files::WriteAll(Root() + "/CampaignsCommonMedia/Alpha/en/" + manager->bgSpriteName, "garbage");
    manager->UpdateBackgroundImages();
    // The new image started without a sprite, so an empty one here means nothing was assigned.
    EXPECT_FALSE(background->sprite);
    EXPECT_TRUE(log.Contains("SetStoredTexToUI_IMG error: "));
}

// The flag builtIn is the expected return value. When it is true, records is empty, because the
// list is left unfilled.
struct IconCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> characters;  // name, code
    std::vector<std::string> pictures;                            // stored picture files
    bool builtIn;
    std::vector<std::string> records;  // names of the icon list's elements; "" an empty one
};

class CategoryIcons : public StoredPictures, public ::testing::WithParamInterface<IconCase> {};

TEST_P(CategoryIcons, ListHasOneElementPerCharacterWithQuestions) {
    const IconCase& c = GetParam();
    auto document = std::make_shared<CampaignsUpdateData>();
    CampaignData alpha;
    alpha.name = "Alpha";
    for (const auto& [name, code] : c.characters) alpha.characters.push_back(Character(name, code, "", {"en"}));
    // Only A, C and D have questions, so B and E can never appear in the list, whatever pictures
    // are stored for them.
    alpha.questions = {QuestionIn(1, "A", {"en"}), QuestionIn(2, "C", {"en"}), QuestionIn(3, "D", {"en"})};
    document->campaigns = {alpha};
    parser->SetCampaignsUpdateData(document);
    for (const auto& file : c.pictures) io::Files::WriteAll(Root() + "/CharactersImgs/Alpha/" + file, PngBytes(3, 3));

    EXPECT_EQ(manager->LoadCharacterImages(), c.builtIn);
    std::vector<std::string> names;
    for (const auto& record : loader->categoryTexture.catgryScanTextureList) {
        names.push_back(record.catgryName);
        // A name and a sprite come together or not at all, so an element is either complete or
        // wholly empty.
        EXPECT_EQ(record.catgryName.empty(), record.catgryIconSprite == nullptr);
    }
    EXPECT_EQ(names, c.records);
}

// The file is found by the code less one, not by list position: with B left out, C with code "3"
// still takes 2.png. In UnusableCodeLeavesAnEmptyElement "x" is no number and "0" would give -1,
// so both leave empty elements and D keeps the third place. NoRecordCanBeMade has a matching
// character but no picture, and one empty element alone is not enough to replace the built-in
// icons.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryIcons,
    ::testing::Values(
        IconCase{"EveryCharacterWithAPicture", {{"A", "1"}, {"C", "2"}}, {"0.png", "1.png"}, false, {"A", "C"}},
        IconCase{"CharacterWithoutQuestionsDropsNoLaterRecord", {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}},
                 {"0.png", "1.png", "2.png", "3.png"}, false, {"A", "C", "D"}},
        IconCase{"MissingPictureLeavesAnEmptyElement", {{"A", "1"}, {"C", "2"}}, {"0.png"}, false, {"A", ""}},
        IconCase{"UnusableCodeLeavesAnEmptyElement", {{"A", "x"}, {"C", "0"}, {"D", "3"}}, {"2.png"}, false, {"", "", "D"}},
        IconCase{"NoCharacterMatchesAQuestion", {{"B", "1"}, {"E", "2"}}, {"0.png", "1.png"}, true, {}},
        IconCase{"NoRecordCanBeMade", {{"A", "1"}}, {}, true, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(StoredPictures, UnknownCampaignUsesTheBuiltInIcons) {
    // The stored selection still says Alpha, but this document has no campaigns, so the lookup
    // finds nothing.
    parser->SetCampaignsUpdateData(std::make_shared<CampaignsUpdateData>());
    EXPECT_TRUE(manager->LoadCharacterImages());
}

}  // namespace
