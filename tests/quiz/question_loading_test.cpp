// Loading the questions, the category icons and progress entries, and the explanation switch.
#include <gtest/gtest.h>

#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/media/ImageCodec.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

// Loads questions, category icons and progress entries from a temporary data folder and checks
// what the loader and the round end up with. Build creates the content manager, parser, loader and
// round together, Select stores a campaign and language, and files written under ContentRoot play
// the downloaded content. The loader reads first, the round about 1.5 s later, so the tests
// advance simulated time to look between or after the steps. This helper makes a 4x4 picture in
// one colour, named so that it can be matched to a category code.
std::shared_ptr<media::Texture> Picture(const std::string& name, uint8_t red = 200) {
    auto texture = std::make_shared<media::Texture>(4, 4, name);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) texture->SetPixel(x, y, {red, 10, 10, 255});
    return texture;
}

// Numbers the questions from 1 and writes the code both as a number and as text. A second pair {2,
// "Beta"} becomes question "Q2" with typeIndex 2 and catgryCode "2".
std::string QuestionFile(const std::vector<std::pair<int, std::string>>& codesAndNames) {
    Quiz quiz;
    int id = 1;
    for (const auto& [code, name] : codesAndNames) {
        Question q;
        q.id = id++;
        q.question = "Q" + std::to_string(q.id);
        q.typeIndex = code;
        q.catgryCode = std::to_string(code);
        q.categoryName = name;
        q.answers = {{"yes", true}, {"no", false}};
        quiz.questionList.push_back(q);
    }
    return io::ToJson(quiz, true);
}

class QuestionLoading : public testsupport::EngineFixture {
protected:
    io::TempDataFolder data;
    UpdateAPIManager* manager = nullptr;
    UpdateDataParser* parser = nullptr;
    QuizLoader* loader = nullptr;
    QuizMngr* round = nullptr;
    engine::GameObject* grid = nullptr;

    // A scene with `textureCodes` built-in category pictures and `entries` progress entries.
    void Build(const std::vector<std::string>& textureCodes, int entries = 7) {
        // Held until Build returns, so the components wake with their pictures and progress
        // entries already assigned.
        engine::MainLoop::AwakeDeferral building;
        manager = engine::GameObject::Create("Content")->AddComponent<UpdateAPIManager>();
        parser = engine::GameObject::Create("Parser")->AddComponent<UpdateDataParser>();
        loader = engine::GameObject::Create("Loader")->AddComponent<QuizLoader>();
        round = engine::GameObject::Create("Round")->AddComponent<QuizMngr>();
        loader->categoryTextureRef = std::make_shared<CategoryTextureObj>();
        for (const auto& code : textureCodes) {
            auto texture = Picture(code);
            // Textures and sprites are parallel lists, so each texture needs its sprite added at
            // the same index.
            loader->categoryTextureRef->categoryTextureList.push_back(texture);
            loader->categoryTextureRef->categorySpriteList.push_back(media::Sprite::Create(texture, {0, 0, 4, 4}));
        }
        for (int i = 0; i < 6; ++i) round->categorySpriteImgs.push_back(media::Sprite::Create(Picture("scene"), {0, 0, 4, 4}));
        grid = engine::GameObject::Create("Progress");
        grid->AddComponent<ui::GridLayoutGroup>()->spacing = {10, 10};
        for (int i = 0; i < entries; ++i) {
            auto* entry = engine::GameObject::Create("Entry" + std::to_string(i), grid);
            // The two children are found by these names later, so the names have to match exactly.
            engine::GameObject::Create("characterImg", entry)->AddComponent<ui::Image>();
            // The dash marks an untouched entry, and loading replaces it with "0" in the entries
            // it uses.
            engine::GameObject::Create("questCounterTxt", entry)->AddComponent<ui::Text>()->text = "-";
            // Entries start hidden, so one that is active later was switched on by the loading.
            entry->SetActive(false);
            round->catgryProgressImages.push_back(entry);
        }
    }

    // Runs the whole loading sequence (1 s, the reads, 1.5 s, the round's read, 2 s, pictures).
    void LoadAll() { Advance(5); }

    std::string ContentRoot() const { return (data / "UpdateData").string(); }
    void Select(const std::string& campaign, const std::string& language) {
        io::Prefs::SetString("SelectedCampaignPrefs", campaign);
        io::Prefs::SetString("SelectedLanguagePrefs", language);
    }
};

TEST_F(QuestionLoading, NoContentUsesTheBuiltInSetsAndPictures) {
    // Six pictures match the built-in categories, and the seventh entry and the picture "99" are
    // there to be left over.
    Build({"1", "2", "3", "4", "5", "6", "99"});
    Frame();
    EXPECT_FALSE(round->allQuiz);
    // Just past the loader's 1 s wait: its questions and icons exist, but the round has not read
    // yet.
    Advance(1.1);
    ASSERT_FALSE(loader->quiz.questionList.empty());
    EXPECT_FALSE(round->allQuiz);  // the round reads 1.5 s later
    const auto& icons = loader->categoryTexture.catgryScanTextureList;
    ASSERT_EQ(icons.size(), 6u);  // texture "99" matches no question
    EXPECT_EQ(icons[0].catgryCode, "1");
    EXPECT_EQ(icons[0].catgryName, "General Knowledge");
    // Codes and type indexes are counted differently here: the first icon has code "1", while the
    // sixth has index 5.
    EXPECT_EQ(icons[5].catgrytypeIndex, 5);
    EXPECT_EQ(round->catgryProgressImages[0]->FindChild("characterImg")->GetComponent<ui::Image>()->sprite,
              icons[0].catgryIconSprite);
    EXPECT_EQ(round->catgryProgressImages[0]->FindChild("questCounterTxt")->GetComponent<ui::Text>()->text, "0");
    // Six icons switch on entries 0 to 5, and the seventh entry stays hidden.
    EXPECT_TRUE(round->catgryProgressImages[5]->activeSelf());
    EXPECT_FALSE(round->catgryProgressImages[6]->activeSelf());
    // At 2.6 s in total the round's own read, 1.5 s after the loader's, has taken place.
    Advance(1.5);
    ASSERT_TRUE(round->allQuiz);
    EXPECT_EQ(round->allQuiz->questionList.size(), loader->quiz.questionList.size());
    EXPECT_EQ(round->allQuiz->questionList[3].question, loader->quiz.questionList[3].question);
    Advance(2.5);
    EXPECT_FALSE(round->IsAnswersWithExplanation());
    EXPECT_TRUE(log.Contains("0000000 Questions Not From API Loaded Quiz/Questions  0"));
}

TEST_F(QuestionLoading, QuestionsFolderWithoutTheLanguageFallsBackToBuiltIn) {
    Build({"1"});
    Select("Quiz", "en");
    // The campaign folder exists but holds only "ro", while "en" is selected.
    io::Files::WriteAll(ContentRoot() + "/Questions/Quiz/ro/Question.json", QuestionFile({{1, "Other"}}));
    LoadAll();
    ASSERT_TRUE(round->allQuiz);
    // The "ro" file has a single question, so a larger count shows that it was not used in place
    // of the missing language.
    EXPECT_GT(round->allQuiz->questionList.size(), 1u);
    EXPECT_EQ(loader->quiz.questionList.size(), round->allQuiz->questionList.size());
}

TEST_F(QuestionLoading, DownloadedFileOfTheSelectionIsRead) {
    Build({"1", "2"});
    Select("Quiz", "en");
    io::Files::WriteAll(ContentRoot() + "/Questions/Quiz/en/Question.json",
                        QuestionFile({{1, "Alpha"}, {2, "Beta"}, {2, "Beta again"}}));
    LoadAll();
    EXPECT_TRUE(log.Contains("Reading Questions from Persistent Data Path -> en"));
    ASSERT_EQ(loader->quiz.questionList.size(), 3u);
    const auto& icons = loader->categoryTexture.catgryScanTextureList;
    ASSERT_EQ(icons.size(), 2u);  // two questions of code 2 give one icon, named after the first
    EXPECT_EQ(icons[1].catgryName, "Beta");
    ASSERT_TRUE(round->allQuiz);
    EXPECT_EQ(round->allQuiz->questionList.size(), 3u);
    EXPECT_TRUE(log.Contains("0000000 Questions From API Loaded"));
}

TEST_F(QuestionLoading, SixIconsEnlargeTheProgressPictures) {
    struct Case {
        int icons;
        float scale;
        engine::Vec2 spacing;
    } cases[] = {{5, 1, {10, 10}}, {6, 1.5f, {75, 0}}, {7, 1, {10, 10}}};
    for (const auto& c : cases) {
        Build({});
        Frame();
        std::vector<std::pair<int, std::string>> questions;
        for (int code = 1; code <= c.icons; ++code) {
            // The pictures are added after Build because their number changes from case to case,
            // and an icon needs a picture named like its code.
            auto texture = Picture(std::to_string(code));
            loader->categoryTextureRef->categoryTextureList.push_back(texture);
            loader->categoryTextureRef->categorySpriteList.push_back(media::Sprite::Create(texture, {0, 0, 4, 4}));
            questions.push_back({code, "C" + std::to_string(code)});
        }
        // Fills the loader's quiz directly and so skips the timed file reading. The single frame
        // above is far short of the 1 s wait before that would start.
        io::FromJson(QuestionFile(questions), loader->quiz);
        // The checks follow without another frame, so the sizing has to happen in the part that
        // runs as soon as the coroutine starts.
        loader->StartCoroutine(loader->LoadCategoryTexturesFromJson());
        auto* picture = round->catgryProgressImages[0]->FindChild("characterImg");
        EXPECT_FLOAT_EQ(picture->rect.localScale.x, c.scale) << c.icons;
        EXPECT_EQ(grid->GetComponent<ui::GridLayoutGroup>()->spacing, c.spacing) << c.icons;
        // The old objects must be gone before the next Build. A loader created beside a living one
        // would remove its own object.
        engine::Destroy(&loader->gameObject());
        engine::Destroy(&round->gameObject());
        engine::Destroy(&manager->gameObject());
        engine::Destroy(grid);
        Frame();
    }
}

TEST_F(QuestionLoading, ExplanationSwitchNeedsTheExactDescription) {
    struct Case {
        const char* description;
        // The match is exact: a different first letter, the usual spelling, a trailing space or an
        // empty text all leave the switch off.
        bool on;
    } cases[] = {{"AnswerExplaination", true}, {"answerExplaination", false}, {"AnswerExplanation", false},
                 {"AnswerExplaination ", false}, {"", false}};
    Build({});
    Select("Quiz", "en");
    for (const auto& c : cases) {
        auto document = std::make_shared<CampaignsUpdateData>();
        CampaignData campaign;
        campaign.name = "Quiz";
        CampaignTranslations other, english;
        other.language = "ro";
        // The unselected language has the matching text in every case. Taking the first
        // translation instead of the selected one would turn the switch on each time.
        other.description = "AnswerExplaination";
        english.language = "en";
        english.description = c.description;
        campaign.translations = {other, english};
        document->campaigns.push_back(campaign);
        parser->SetCampaignsUpdateData(document);
        engine::Destroy(&round->gameObject());  // the switch is never cleared while a round lives
        Frame();
        round = engine::GameObject::Create("Round")->AddComponent<QuizMngr>();
        // Called directly, so the case depends on the stored selection and the parser's document
        // and not on the timed loading.
        round->GetDescriptionValue();
        EXPECT_EQ(round->IsAnswersWithExplanation(), c.on) << c.description;
    }
}

TEST_F(QuestionLoading, CharacterPictureReplacesTheCategoryPicture) {
    Build({});
    Select("Quiz", "en");
    Frame();
    // Red 7 differs from the 200 of the built-in pictures, so one pixel is enough to show that the
    // file's picture is in place.
    const auto png = media::EncodePng(*Picture("c", 7));
    // The file name is the index in the list: 2.png replaces element 2, counted from zero.
    io::Files::WriteAll(ContentRoot() + "/CharactersImgs/Quiz/2.png", std::string(png.begin(), png.end()));
    io::Files::WriteAll(ContentRoot() + "/CharactersImgs/Quiz/4.png", "not a picture");
    const auto untouched = round->categorySpriteImgs[0];
    round->CheckAndLoadDownloadedCategoryImages();
    ASSERT_TRUE(round->categorySpriteImgs[2]);
    EXPECT_EQ(round->categorySpriteImgs[2]->name, "2");
    EXPECT_EQ(round->categorySpriteImgs[2]->texture->GetPixel(0, 0).r, 7);
    // There is no file for index 0, so its built-in sprite must still be the same object.
    EXPECT_EQ(round->categorySpriteImgs[0], untouched);
    EXPECT_FALSE(round->categorySpriteImgs[4]);  // a file that will not decode leaves no picture
    EXPECT_TRUE(log.Contains("Loading of question image error"));
}

TEST_F(QuestionLoading, UnsafeStoredSelectionNeverBecomesAPath) {
    Build({"1"});
    // This campaign name would climb out of the content folder if it were joined to a path. It is
    // ignored with a log line, and the round still gets questions.
    Select("../../outside", "en");
    LoadAll();
    ASSERT_TRUE(round->allQuiz);
    EXPECT_FALSE(round->allQuiz->questionList.empty());
    EXPECT_TRUE(log.Contains("Ignoring unsafe stored campaign"));
}

TEST_F(QuestionLoading, UnreadableQuestionFileKeepsTheLoadGoing) {
    Build({"1"});
    Select("Quiz", "en");
    // The text breaks off in the middle of an object, as in a download that was cut short.
    io::Files::WriteAll(ContentRoot() + "/Questions/Quiz/en/Question.json", "{\"questionList\": [ {\"id\": ");
    LoadAll();
    EXPECT_TRUE(log.Contains("Question file unreadable"));
    // A file that exists but cannot be parsed does not bring in the built-in set: the loader's
    // list stays empty, yet the round still receives a quiz object.
    EXPECT_TRUE(loader->quiz.questionList.empty());
    ASSERT_TRUE(round->allQuiz);
}

TEST_F(QuestionLoading, SecondLoaderRemovesItsWholeObject) {
    Build({});
    auto* second = engine::GameObject::Create("Loader2");
    second->AddComponent<QuizLoader>();
    engine::Ref<engine::GameObject> ref(second);
    Frame();
    // Unlike a second Timer, which removes only its component, a second loader takes its whole
    // object with it.
    EXPECT_FALSE(ref);
    EXPECT_EQ(QuizLoader::Instance.get(), loader);
}

}  // namespace
