#include "content/UpdateAPIManager.h"

#include <charconv>

#include "content/ContentSelection.h"
#include "content/GDRPScreenCtrl.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/media/PictureFile.h"
#include "quiz/QuizLoader.h"

engine::Ref<UpdateAPIManager> UpdateAPIManager::Instance;
engine::Event<UpdateAPIManager::LangChange> UpdateAPIManager::onLangChanged;
engine::Event<UpdateAPIManager::CampaignChange> UpdateAPIManager::onCampaignChanged;

namespace {

std::optional<int> ParseCode(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

}  // namespace

void UpdateAPIManager::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance); }

void UpdateAPIManager::Start() {
    SetAllFilesPath();
    RememberStatusTextInitColor();
}

std::string UpdateAPIManager::GetExternalStoragePath() {
    const std::string root = io::DataFolder::Path().string() + "/" + rootFolderName;
    if (!io::Files::CreateDirectories(root)) engine::Log::Error("Could not create the content folder ", root);
    return root;
}

void UpdateAPIManager::SetAllFilesPath() {
    const std::string root = GetExternalStoragePath();
    campaingsFileFolderPath = root;
    allApiFilePath = root + "/" + allApiJsonFileName;
    campaignNamesFilePath = root + "/" + campaignsFileName;
    quizJsonFilePath = root + "/" + questionFolderName;
    questionImagesPath = root + "/" + questionImgsFolderName;
    questionVideosPath = root + "/" + questionVideosFolderName;
    characterImagesPath = root + "/" + characterImgsFolderName;
    uiTextJsonFilePath = root + "/" + uiInterfaceTextFolderName;
    textTipsPath = root + "/" + textTipsFolderName;
    videoTipsPath = root + "/" + videoTipsFolderName;
    campaignsCommonMediaFolderPath = root + "/" + commonCampaignMediaFolderName;
    engine::Log::Info("Loading Path : ", root);
    if (const std::string selected = content::SelectedCampaign(); !selected.empty() && UpdateDataParser::Instance)
        campaignID = UpdateDataParser::Instance->GetCampaignIDByName(selected);
    if (GDRPScreenCtrl::Instance) GDRPScreenCtrl::Instance->init();
}

void UpdateAPIManager::ShowExtraDownloadingScreen() {
    if (extraDownloadingScreen) extraDownloadingScreen->SetActive(true);
}

void UpdateAPIManager::CloseExtraDownloadingScreen() {
    if (extraDownloadingScreen) extraDownloadingScreen->SetActive(false);
}

engine::Routine UpdateAPIManager::SaveQuestionsToJsonFile(std::shared_ptr<CampaignsUpdateData>, bool) {
    engine::Log::Warning("Writing question files from the campaigns document is not available in this build");
    co_await engine::NextFrame();
}

engine::Routine UpdateAPIManager::DownloadCharacterImages(std::shared_ptr<CampaignsUpdateData>) {
    engine::Log::Warning("Downloading character pictures is not available in this build");
    co_await engine::NextFrame();
}

bool UpdateAPIManager::LoadCharacterImages() {
    const auto& document = UpdateDataParser::Instance ? UpdateDataParser::Instance->campaignsUpdateDataObj() : nullptr;
    const std::string selected = content::SelectedCampaign();
    const CampaignData* campaign = nullptr;
    if (document)
        for (const auto& c : document->campaigns)
            if (c.name && *c.name == selected) {
                campaign = &c;
                break;
            }
    if (!campaign) return true;

    auto* loader = QuizLoader::Instance.get();
    if (!loader) return false;
    auto& icons = loader->categoryTexture.catgryScanTextureList;
    icons.clear();
    for (size_t i = 0; i < campaign->characters.size(); ++i) {
        const CharacterUpdateData& character = campaign->characters[i];
        bool used = false;
        for (const auto& q : campaign->questions)
            if (q.category.name == character.name) used = true;
        if (!used) continue;
        icons.emplace_back();
        const auto code = ParseCode(character.code);
        const auto folder = content::CampaignPath(characterImagesPath);
        if (!code || !folder) {
            engine::Log::Warning("Character code not usable: ", character.name.value_or(""));
            continue;
        }
        const std::string path = *folder + "/" + std::to_string(*code - 1) + ".png";
        if (!io::Files::Exists(path)) {
            engine::Log::Info("Character File Not Found!!! ", character.name.value_or(""), "\t-> ", path);
            continue;
        }
        ScanTexture record;
        record.catgryIconSprite = media::LoadSpriteFromFile(path);
        record.catgryName = character.name.value_or("");
        record.catgryCode = character.code.value_or("");
        record.catgryScanTexture = record.catgryIconSprite ? record.catgryIconSprite->texture : nullptr;
        record.catgrytypeIndex = static_cast<int>(i);
        if (i < icons.size()) icons[i] = std::move(record);
    }
    engine::Log::Info("All Character Images Loaded!!!");
    return false;
}
