/*
 * Runs the start-up load of the campaigns document and keeps the held document, the list of names,
 * the selection settings and the names file in step with it. After the first frame ends, either
 * the stored copy is parsed and the content manager refreshes its paths, texts and images from it,
 * or the interface texts and questions are loaded without one. Only after that is the
 * missing-content check run, because it reads the document and selection that the load has just
 * set. The remaining code looks up campaign numbers in a small file made from the held document,
 * and resets the content by emptying the memory, the files and the settings.
 */
#include "content/UpdateDataParser.h"

#include <climits>

#include "content/CampaignsFilter.h"
#include "content/ContentSelection.h"
#include "content/DownloadStatus.h"
#include "content/ContentServer.h"
#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/JsonStream.h"
#include "platform/io/Prefs.h"
#include "platform/io/SafeName.h"
#include "quiz/QuizLoader.h"

engine::Ref<UpdateDataParser> UpdateDataParser::Instance;

void UpdateDataParser::Awake() {
    // Done before the instance is claimed, so the kept loader holds an empty document rather than
    // null; a document already set is left in place.
    if (!campaignsUpdateData) campaignsUpdateData = std::make_shared<CampaignsUpdateData>();
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) {
        // A reloaded scene brings a second copy: the kept loader checks the campaign file for it,
        // so the new scene's question load starts.
        Instance->StartCoroutine(Instance->CheckCampaignFile());
        return;
    }
    engine::DontDestroyOnLoad(&gameObject());
    StartCoroutine(CheckCampaignFile());
}

engine::Routine UpdateDataParser::CheckCampaignFile() {
    co_await engine::WaitForEndOfFrame();
    auto* manager = UpdateAPIManager::Instance.get();
    if (manager && io::Files::Exists(manager->allApiFilePath)) {
        // This path loads the interface texts and the questions itself, which is why only the
        // other branch starts those two loads.
        ReadDataFromDownloadedCampaignData();
    } else {
        if (UITextHolder::Instance) UITextHolder::Instance->StartCoroutine(UITextHolder::Instance->LoadUITextFromJson());
        if (QuizLoader::Instance)
            QuizLoader::Instance->StartCoroutine(QuizLoader::Instance->ReadQuestionDataFromJsonFiles());
    }
    // Without a content server the built-in content counts as playable.
    if (content::HasContentServer()) CheckCampaignMissingData_And_ShowAlert();
}

void UpdateDataParser::ReadDataFromDownloadedCampaignData() {
    auto* manager = UpdateAPIManager::Instance.get();
    const auto text = manager ? io::Files::ReadAll(manager->allApiFilePath) : std::nullopt;
    if (!text) {
        engine::Log::Warning("No stored campaigns copy to load");
        return;
    }
    // Parsed into a fresh document and swapped in only on success, so an unreadable copy leaves
    // the held document, the names and the selection as they were.
    auto document = std::make_shared<CampaignsUpdateData>();
    if (const auto result = io::FromJsonStreamed(*text, *document)) {
        content::DropUnusableNames(*document);  // a copy stored before names were checked
        campaignsUpdateData = document;
        // Both calls read the held document, so they must come after the assignment above.
        UpdateCampaignNames();
        CheckCampaignPrefs();
    } else {
        engine::Log::Error("Stored campaigns copy unreadable: ", result.error);
    }
    // The manager cannot be null here, since text is only read through it. These steps also run
    // after a failed parse, with the document held before.
    manager->SetAllFilesPath();
    manager->LoadUIInterfaceText();
    manager->UpdateLogoImages();
    manager->UpdateSplashImages();
    manager->UpdateBackgroundImages();
    manager->UpdateTutorialGameImage();
    if (QuizLoader::Instance && !manager->isDownloadingNow)
        QuizLoader::Instance->StartCoroutine(QuizLoader::Instance->ReadQuestionDataFromJsonFiles());
}

// Makes the stored selection name a campaign that the held document has. With campaigns A and B, a
// stored "B" stays, while a stored "C" or an empty setting becomes A. A language already stored is
// kept; only an empty one is filled, from the first campaign's first translation.
void UpdateDataParser::CheckCampaignPrefs() {
    if (!campaignsUpdateData || campaignsUpdateData->campaigns.empty()) return;
    const auto& campaigns = campaignsUpdateData->campaigns;
    const std::string selected = content::SelectedCampaign();
    bool found = false;
    for (const auto& c : campaigns) found = found || (c.name && *c.name == selected);
    if (selected.empty() || !found)
        io::Prefs::SetString(content::kSelectedCampaignPrefs, campaigns.front().name.value_or(""));
    if (content::SelectedLanguage().empty() && !campaigns.front().translations.empty())
        io::Prefs::SetString(content::kSelectedLanguagePrefs,
                             campaigns.front().translations.front().language.value_or(""));
}

void UpdateDataParser::UpdateCampaignNames() {
    campaignNames.clear();
    if (!campaignsUpdateData) return;
    // A campaign without a name adds an empty string, so index i here is still campaign i in the
    // document.
    for (const auto& c : campaignsUpdateData->campaigns) campaignNames.push_back(c.name.value_or(""));
}

int UpdateDataParser::CreateCampaignNamesFile() {
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager || !campaignsUpdateData || campaignsUpdateData->campaigns.empty()) return -1;
    // Must precede the use of the two paths below, which the manager may not have set yet.
    manager->EnsureFilesPath();
    nlohmann::ordered_json namesToIds = nlohmann::ordered_json::object();
    // Unnamed campaigns are left out, unlike in campaignNames. If two campaigns share a name, the
    // later id replaces the earlier one under the same key.
    for (const auto& c : campaignsUpdateData->campaigns)
        if (c.name) namesToIds[*c.name] = c.id;
    io::Files::CreateDirectories(manager->campaingsFileFolderPath);
    io::Files::WriteAtomically(manager->campaignNamesFilePath, io::DumpJson(namesToIds, false));
    return 1;
}

int UpdateDataParser::GetCampaignIDByName(const std::string& campaignName) {
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager || manager->campaignNamesFilePath.empty()) return -1;
    if (!io::Files::Exists(manager->campaignNamesFilePath)) {
        constexpr int kDefaultCampaignId = 6;  // of the default campaign "Glimwold"
        return CreateCampaignNamesFile() == -1 ? kDefaultCampaignId : -1;
    }
    const auto text = io::Files::ReadAll(manager->campaignNamesFilePath);
    const auto namesToIds = text ? io::ParseJson(*text) : std::nullopt;
    if (!namesToIds || !namesToIds->is_object()) return -1;
    const auto id = namesToIds->find(campaignName);
    // Numbers stored as text or with a fraction, such as "7" or 7.5, count as not found.
    if (id == namesToIds->end() || !id->is_number_integer()) return -1;
    const auto value = id->get<long long>();
    // Read as a wider type first so the range can be tested: 3000000000 gives -1 instead of being
    // cut down to some other campaign's number.
    return value < INT_MIN || value > INT_MAX ? -1 : static_cast<int>(value);
}

void UpdateDataParser::DeleteDownloadAndSelectionPrefs() {
    const io::Prefs::Batch once;  // one write of the settings file, not five
    for (const char* key : {content::kDownloadStatus, content::kSelectedCampaignPrefs, content::kSelectedLanguagePrefs,
                            "LastSelectedCampaignPrefs", "LastSelectedLanguagePrefs"})
        io::Prefs::DeleteKey(key);
}

// The held document is replaced, not emptied, so code still sharing the old pointer keeps its
// contents.
engine::Routine UpdateDataParser::DeleteAllDownloadedFiles() {
    // The held document and its names go with the files, so a restart after a reset finds no campaign.
    campaignsUpdateData = std::make_shared<CampaignsUpdateData>();
    campaignNames.clear();
    if (auto* manager = UpdateAPIManager::Instance.get()) {
        const std::string root = manager->campaingsFileFolderPath;
        // A folder field the scene set to "", "." or ".." must never take the root or more with it.
        const auto deleteInsideRoot = [&root](const std::string& path) {
            // With root "/data/c", the path "/data/c/" is refused as too short and "/data/cx" for
            // lacking the slash after the root. For "/data/c/tips" the remainder "tips" must also
            // resolve inside the root.
            const bool inside = !root.empty() && path.size() > root.size() + 1 && path.starts_with(root + "/") &&
                                io::ResolveInside(root, path.substr(root.size() + 1)).has_value();
            if (!inside) {
                engine::Log::Warning("Not deleting ", io::QuotedForLog(path), ": not inside the content folder");
                return;
            }
            // A path that doesn't exist is passed over, and a failed deletion is logged without
            // stopping the rest.
            if (io::Files::Exists(path) && !io::Files::Delete(path))
                engine::Log::Error("Could not delete ", path);
        };
        for (const std::string& path :
             {manager->campaignNamesFilePath, manager->allApiFilePath, manager->textTipsPath, manager->videoTipsPath,
              manager->quizJsonFilePath, manager->uiTextJsonFilePath, manager->questionImagesPath,
              manager->questionVideosPath, manager->characterImagesPath, manager->campaignsCommonMediaFolderPath,
              root + "/TermsAndConditions", root + "/PrivacyPolicy"})
            deleteInsideRoot(path);
    }
    // This also removes the download status, so a caller that still needs it has to store it again
    // afterwards.
    DeleteDownloadAndSelectionPrefs();
    co_await engine::NextFrame();
}
