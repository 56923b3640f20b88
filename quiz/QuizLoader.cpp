/*
 * Fills the question list and the category icons, then lets QuizMngr load from them. Downloaded
 * content is preferred; the built-in question set and icons are the fallback.
 * ReadQuestionDataFromJsonFiles fixes the order: questions come first because the built-in icons
 * are matched against them, and QuizMngr comes last because it needs both.
 */
#include "quiz/QuizLoader.h"

#include <algorithm>

#include "content/ContentSelection.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"
#include "quiz/QuizMngr.h"

engine::Ref<QuizLoader> QuizLoader::Instance;

namespace {

// Null when there is no parser or it holds no document; callers must test for that.
std::shared_ptr<CampaignsUpdateData> HeldDocument() {
    return UpdateDataParser::Instance ? UpdateDataParser::Instance->campaignsUpdateDataObj() : nullptr;
}

// Counts links per translation, so one question with a picture in three languages adds three.
int CountPictureLinks(const CampaignsUpdateData& document) {
    int count = 0;
    for (const auto& campaign : document.campaigns)
        for (const auto& question : campaign.questions)
            for (const auto& translation : question.translations)
                if (translation.image && !translation.image->empty()) ++count;
    return count;
}

bool HasAnyFile(const std::string& folder) { return !io::Files::List(folder).empty(); }

}  // namespace

void QuizLoader::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesObject); }

engine::Routine QuizLoader::ReadQuestionDataFromJsonFiles() {
    co_await engine::WaitForSeconds(1);
    co_await ReadQuestionsFromJson();
    co_await LoadCategoryTexturesFromJson();
    if (QuizMngr::Instance) co_await QuizMngr::Instance->_LoadFromJson();
}

engine::Routine QuizLoader::ReadQuestionsFromJson() {
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager) {
        engine::Log::Error("Question read: no content manager in the scene");
        co_return;
    }
    const auto filePath = content::CampaignLanguagePath(manager->quizJsonFilePath, manager->questionFileName);
    // The path may be absent, so it is tested before use; in that case the file counts as not
    // existing.
    const bool fileExists = filePath && io::Files::Exists(*filePath);
    const auto document = HeldDocument();
    std::optional<std::string> text;

    if (fileExists) {
        engine::Log::Info("Reading Questions from Persistent Data Path -> ", content::SelectedLanguage());
        if (!io::Files::Exists(manager->questionImagesPath)) {
            // The questions are present but their picture folder is not. The save runs again only
            // if the document names at least one picture, so a quiz without pictures shows no
            // download screen.
            imgCounter = document ? CountPictureLinks(*document) : 0;
            if (imgCounter > 0) {
                manager->ShowExtraDownloadingScreen();
                co_await manager->SaveQuestionsToJsonFile(document, false);
                manager->CloseExtraDownloadingScreen();
            }
        }
        // Read after the save above, so the text is the file as that step left it.
        text = io::Files::ReadAll(*filePath);
    } else if (!io::Files::Exists(manager->allApiFilePath) || io::Files::Exists(manager->quizJsonFilePath)) {
        // Taken when there is no saved server document, or when the quiz folder exists but lacks
        // the file for this selection. The text stays unset, so the fallback below loads the
        // built-in set.
        engine::Log::Info("No downloaded question file: reading the built-in set ", defaultQuestionsJsonFilePath);
    } else {
        engine::Log::Info("Questions Directory Not Found ---- Now Saving Question from apijson.json File");
        manager->ShowExtraDownloadingScreen();
        // The server document was saved but no quiz folder exists yet, so the question file is
        // created from the held document before it is read.
        if (document) co_await manager->SaveQuestionsToJsonFile(document, false);
        manager->CloseExtraDownloadingScreen();
        if (filePath) text = io::Files::ReadAll(*filePath);
    }
    // Serves the built-in choice and also a failed read in either of the other branches.
    if (!text) text = io::Resources::LoadText(defaultQuestionsJsonFilePath);
    if (!text) {
        engine::Log::Error("Built-in question set missing: ", defaultQuestionsJsonFilePath);
        co_return;
    }

    // Parsed into a local object, so an unreadable file leaves the earlier quiz unchanged.
    Quiz read;
    if (const auto result = io::FromJson(*text, read))
        quiz = std::move(read);
    else
        engine::Log::Error("Question file unreadable: ", result.error);
    engine::Log::Info("Read Questions : ", *text);
}

engine::Routine QuizLoader::LoadCategoryTexturesFromJson() {
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager) co_return;
    const auto campaignFolder = content::CampaignPath(manager->characterImagesPath);
    // An existing folder is not enough: the selected campaign must have at least one file in it,
    // or the pictures count as missing.
    const bool haveCharacterPictures =
        io::Files::Exists(manager->characterImagesPath) && campaignFolder && HasAnyFile(*campaignFolder);

    bool useBuiltIn = false;
    if (haveCharacterPictures) {
        // A true result from LoadCharacterImages asks for the built-in icons.
        useBuiltIn = manager->LoadCharacterImages();
    } else if (io::Files::Exists(manager->allApiFilePath)) {
        if (const auto document = HeldDocument()) {
            co_await manager->DownloadCharacterImages(document);
            useBuiltIn = manager->LoadCharacterImages();
        } else {
            // A saved document on disk does not help when none is held in memory, so nothing can
            // be downloaded from it.
            useBuiltIn = true;
        }
    } else {
        useBuiltIn = true;
    }
    if (!useBuiltIn) co_return;

    engine::Log::Info("------------- Character File Doesn't Exists!!! Load Default -------------");
    AddBuiltInCategoryIcons();
    // Called after the icons have been added, so QuizMngr can find them in the list.
    if (QuizMngr::Instance) QuizMngr::Instance->SetProgressCatgryImages();
}

// Adds an icon for each built-in texture whose name equals the category code of a loaded question;
// a texture named "3" matches typeIndex 3. The first matching question supplies the name and code,
// and textures without a match are skipped.
void QuizLoader::AddBuiltInCategoryIcons() {
    if (!categoryTextureRef) return;
    const auto& textures = categoryTextureRef->categoryTextureList;
    const auto& sprites = categoryTextureRef->categorySpriteList;
    for (size_t i = 0; i < textures.size(); ++i) {
        if (!textures[i]) continue;
        const auto match = std::find_if(quiz.questionList.begin(), quiz.questionList.end(), [&](const Question& q) {
            return std::to_string(q.typeIndex) == textures[i]->name;
        });
        if (match == quiz.questionList.end()) continue;
        ScanTexture icon;
        icon.catgryName = match->categoryName;
        icon.catgryCode = match->catgryCode;
        // Sprites pair with textures by index; if the sprite list is shorter, the icon gets no
        // sprite but keeps its texture.
        icon.catgryIconSprite = i < sprites.size() ? sprites[i] : nullptr;
        icon.catgryScanTexture = textures[i];
        // The position of the first equal texture, so one listed at both 2 and 5 gets 2 each time.
        icon.catgrytypeIndex = static_cast<int>(
            std::find(textures.begin(), textures.end(), textures[i]) - textures.begin());
        // Appends to the list, so entries already there stay and a repeated call adds the icons
        // again.
        categoryTexture.catgryScanTextureList.push_back(std::move(icon));
    }
}
