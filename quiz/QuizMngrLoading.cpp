// The question round's loading steps: its own question list, category pictures and explanation switch.
#include "quiz/QuizMngr.h"

#include "content/ContentSelection.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/QuestionPicture.h"
#include "quiz/QuizLoader.h"

// The question list comes after 1.5 seconds, the category pictures and explanation switch 2
// seconds later. Until the first step allQuiz may be null, which CurrentQuestion reports as no
// question.
engine::Routine QuizMngr::_LoadFromJson() {
    co_await engine::WaitForSeconds(1.5);
    LoadFromJson();
    co_await engine::WaitForSeconds(2);
    CheckAndLoadDownloadedCategoryImages();
}

// Prefers the downloaded file for the campaign and language, and uses the built-in resource when
// there is no manager, no path or no such file.
void QuizMngr::LoadFromJson() {
    auto* manager = UpdateAPIManager::Instance.get();
    const auto filePath =
        manager ? content::CampaignLanguagePath(manager->quizJsonFilePath, manager->questionFileName) : std::nullopt;
    // A new list is set before reading, so a missing or empty text leaves it empty rather than
    // null. Trimmed answers and pictures kept in the old records go with them.
    allQuiz = std::make_shared<Quiz>();
    std::optional<std::string> text;
    if (filePath && io::Files::Exists(*filePath)) {
        text = io::Files::ReadAll(*filePath);
        engine::Log::Info("0000000 Questions From API Loaded");
    } else {
        text = io::Resources::LoadText(pathToRead);
        engine::Log::Info("0000000 Questions Not From API Loaded ", pathToRead, "  0");
    }
    if (!text || text->empty()) return;
    if (const auto result = io::FromJson(*text, *allQuiz); !result)
        engine::Log::Error("Round's question file unreadable: ", result.error);
}

// File numbers follow the list index: 0.png replaces the picture of category code 1. A missing
// file keeps the scene's picture. The explanation switch is read even when there is no folder.
void QuizMngr::CheckAndLoadDownloadedCategoryImages() {
    auto* manager = UpdateAPIManager::Instance.get();
    const auto folder = manager ? content::CampaignPath(manager->characterImagesPath) : std::nullopt;
    if (folder && io::Files::Exists(*folder)) {
        for (size_t i = 0; i < categorySpriteImgs.size(); ++i) {
            const std::string path = *folder + "/" + std::to_string(i) + ".png";
            if (!io::Files::Exists(path)) continue;
            categorySpriteImgs[i] = LoadQuestionPicture(path);
            // A load that gives no picture leaves the entry empty, and ShowQuestionMedia then uses
            // the default picture.
            if (categorySpriteImgs[i]) categorySpriteImgs[i]->name = std::to_string(i);
        }
    }
    GetDescriptionValue();
}

// Looks at the first campaign with the selected name and, in it, the first translation in the
// selected language; later duplicates are ignored.
void QuizMngr::GetDescriptionValue() {
    if (!UpdateAPIManager::Instance || !UpdateDataParser::Instance) return;
    const auto& document = UpdateDataParser::Instance->campaignsUpdateDataObj();
    if (!document) return;
    const std::string campaign = content::SelectedCampaign();
    const std::string language = content::SelectedLanguage();
    for (const auto& c : document->campaigns) {
        if (c.name != campaign) continue;
        for (const auto& t : c.translations) {
            if (t.language != language) continue;
            engine::Log::Info("GetDescriptionValue ", t.description.value_or(""));
            // The text must match the data exactly, spelling included. The switch is turned on
            // here but not off, and ShowQuestion splits answers at '#' only while it is on.
            if (t.description == "AnswerExplaination") isAnswersWithExplanation = true;
            return;
        }
        return;
    }
}

// Pairs entry i with icon i and hides entries without an icon, so the loader's icon list must be
// filled first. Each shown counter restarts at "0".
void QuizMngr::SetProgressCatgryImages() {
    if (!QuizLoader::Instance) return;
    const auto& icons = QuizLoader::Instance->categoryTexture.catgryScanTextureList;
    for (size_t i = 0; i < catgryProgressImages.size(); ++i) {
        engine::GameObject* entry = catgryProgressImages[i].get();
        if (!entry) continue;
        if (i >= icons.size()) {
            entry->SetActive(false);
            continue;
        }
        engine::GameObject* picture = entry->FindChild("characterImg");
        if (picture)
            if (auto* image = picture->GetComponent<ui::Image>()) image->sprite = icons[i].catgryIconSprite;
        if (auto* counter = entry->FindChild("questCounterTxt"))
            if (auto* label = counter->GetComponent<ui::Text>()) label->text = "0";
        entry->SetActive(true);
        // Exactly six icons get a larger layout: 1.5 times the width and height with the depth
        // scale kept, and wider spacing on the shared parent grid.
        if (icons.size() == 6) {
            if (picture) picture->rect.localScale = {1.5f, 1.5f, picture->rect.localScale.z};
            if (entry->parent())
                if (auto* grid = entry->parent()->GetComponent<ui::GridLayoutGroup>()) grid->spacing = {75, 0};
        }
    }
}
