// The campaigns download: fetch the campaigns document, keep this game's campaigns, replace the stored
// content and rebuild the whole content tree step by step, with a progress bar and captions.
#include <memory>
#include <optional>

#include "content/AutoUpdateFromApiCtrl.h"
#include "content/CampaignsFilter.h"
#include "content/ContentSelection.h"
#include "content/DownloadStatus.h"
#include "content/GDRPScreenCtrl.h"
#include "content/InterfaceText.h"
#include "content/OffLoopWrite.h"
#include "content/UITextHolder.h"
#include "content/ContentServer.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/rx/Background.h"
#include "platform/rx/WorkerPool.h"
#include "platform/ui/Focus.h"
#include "presentation/ArabicTranslatorCtrl.h"
#include "room/LobbyManager.h"

engine::Event<UpdateDataParser::UpdateFinished> UpdateDataParser::onUpdateFinished;

namespace {

constexpr media::Color kRed{1, 0, 0, 1};

// Clears the running flag however the routine ends, also when it is stopped with its owner.
struct RunningFlag {
    bool& flag;
    explicit RunningFlag(bool& f) : flag(f) { flag = true; }
    ~RunningFlag() { flag = false; }
};

// The campaigns answer as received, its digest, and what the filter made of it.
struct Received {
    std::string answer;
    std::string digest;
    content::FilteredCampaigns filtered;
};

// Releases the request however the routine ends.
struct RequestRelease {
    std::shared_ptr<net::HttpRequest> request;
    ~RequestRelease() {
        if (request) request->Dispose();
    }
};

const char* ModelName(DistributionModel model) { return model == DistributionModel::B2C ? "B2C" : "B2B"; }

// Each change of a stored setting is written at once.
void StoreDownloadStatus(const char* status) { io::Prefs::SetString(content::kDownloadStatus, status); }

}  // namespace

void UpdateDataParser::DownloadCampainsUpdData() {
    if (downloadRunning_) {
        engine::Log::Info("A campaigns download is already running; this request is ignored");
        return;
    }
    if (!content::HasContentServer()) {
        // Nothing to reach: saying "no internet" would send the player looking for the wrong fault.
        engine::Log::Info(content::kNoContentServer);
        if (UpdateAPIManager::Instance)
            UpdateAPIManager::Instance->ShowProgressMsg(content::InterfaceText("noContentServerTxt"), kRed, 5);
        return;
    }
    if (device::NetworkReachability::Of(ApiDownloadLink()) == device::Reachability::NotReachable) {
        engine::Log::Info("Check Your Internet Connection");
        if (LobbyManager::Instance) LobbyManager::Instance->ShowHideInternetConnectionCanvas(true);
        return;
    }
    // Run by the content manager, so a scene reload stops it with the manager it works through.
    engine::Component* owner = UpdateAPIManager::Instance ? static_cast<engine::Component*>(UpdateAPIManager::Instance.get()) : this;
    owner->StartCoroutine(DownloadCampainUpdData(ApiDownloadLink()));
}

void UpdateDataParser::ShowHideDownloadConfirmation(bool activeStatus) {
    if (UpdateAPIManager::Instance) ui::SetActive(UpdateAPIManager::Instance->downloadConfirmationScreenGO, activeStatus);
}

void UpdateDataParser::DownloadConfirmationInputResult(bool continueDownloading) {
    ShowHideDownloadConfirmation(false);
    if (continueDownloading) DownloadCampainsUpdData();
}

void UpdateDataParser::UpdateDownloadProgress(const std::string& progressTextIdentifier, float progressVal) {
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager) return;
    manager->UpdateDownloadProgress(progressVal);
    manager->SetStatusText(content::InterfaceText(progressTextIdentifier));
}

engine::Routine UpdateDataParser::ProgressStep(const std::string& progressTextIdentifier, float progressVal) {
    UpdateDownloadProgress(progressTextIdentifier, progressVal);
    co_await engine::WaitForSeconds(0.2);
}

engine::Routine UpdateDataParser::SaveDownloadedCampaignDataLocally(std::string campaignDataStr) {
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager) co_return;
    engine::Log::Info("Saving the campaigns copy to ", manager->allApiFilePath);
    CreateCampaignNamesFile();
    // A large copy written on the main loop would stall a frame.
    const engine::Wait written = content::WriteOffLoop(manager->allApiFilePath, [text = std::move(campaignDataStr)] { return text; });
    co_await written;
}

void UpdateDataParser::SelectFirstCampaign() {
    if (!campaignsUpdateData || campaignsUpdateData->campaigns.empty()) return;
    const CampaignData& first = campaignsUpdateData->campaigns.front();
    io::Prefs::SetString(content::kSelectedCampaignPrefs, first.name.value_or(""));
    const std::string language = first.translations.empty() ? "" : first.translations.front().language.value_or("");
    io::Prefs::SetString(content::kSelectedLanguagePrefs, language);
}

void UpdateDataParser::SetToDefault() {
    StartCoroutine(DeleteAllDownloadedFiles());
    if (UpdateAPIManager::Instance) UpdateAPIManager::Instance->ShowRestartScreenToApplyUpdate(false);
}

void UpdateDataParser::FailDownload(const std::string& errorText) {
    engine::Log::Error(errorText);
    engine::Log::Error("!!! Server Error in UpdateDataParser!!!");
    if (auto* manager = UpdateAPIManager::Instance.get()) {
        manager->ResetUIOnServerFailure(errorText, ServerErrorOnScreen::ManualUpdate);
        manager->isDownloadingNow = false;
    }
    onUpdateFinished.Raise(false, "");
}

engine::Routine UpdateDataParser::DownloadCampainUpdData(std::string url) {
    RunningFlag running(downloadRunning_);
    // A weak handle: a scene reload during the download takes the manager, and the steps then stop.
    const engine::Ref<UpdateAPIManager> manager = UpdateAPIManager::Instance;
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    RequestRelease release{http_->Get(url)};
    const auto request = release.request;
    if (manager) {
        manager->SetStatusTextInitColor();
        manager->SetStatusText(content::InterfaceText("downloadingUpdatesText"));
        ui::SetActive(manager->finishedTextGO, true);
        manager->isDownloadingNow = true;
    }
    co_await *request;

    // 1: every failed request ends alike, whatever its text says; nothing on disk changes.
    if (request->isNetworkError() || request->isHttpError()) {
        FailDownload(request->error().empty() ? "Request failed" : request->error());
        co_return;
    }
    const std::string model = LobbyManager::Instance ? ModelName(LobbyManager::Instance->distributionModel) : "B2B";
    const std::string game = LobbyManager::Instance ? LobbyManager::Instance->gameNameForAPIServer : "Corvask 10";
    // Taking the text, reading and filtering a large document would stall frames: a worker does it,
    // while the request (kept by this routine) is left alone.
    auto received = std::make_shared<Received>();
    const engine::Wait filtered = rx::WaitForBackground([request, model, game, received] {
        received->answer = request->text();
        received->digest = AutoUpdateFromApiCtrl::CalculateMD5FromString(received->answer);
        received->filtered = content::FilterCampaigns(received->answer, model, game);
    });
    co_await filtered;
    const std::string& answer = received->answer;
    content::FilteredCampaigns& result = received->filtered;
    engine::Log::Info("Campaigns document received: ", answer.size(), " bytes");
    if (!result.error.empty()) {
        FailDownload(result.error);
        co_return;
    }
    engine::Log::Info("Campaigns of this game: ", result.document->campaigns.size(), " of ", result.receivedCount);
    // Without a usable campaign the download fails like any other: the stored content, the selection and
    // the held document stay as they were.
    if (result.document->campaigns.empty()) {
        engine::Log::Info("No Campaigns Available!!!");
        FailDownload(content::InterfaceText("noCampaignTxt"));
        co_return;
    }
    // Stored before the old content goes, so a stop from here on is seen at the next start; the
    // deletion takes the setting with the rest, so it is stored again at once.
    StoreDownloadStatus(content::kDownloading);
    co_await DeleteAllDownloadedFiles();
    StoreDownloadStatus(content::kDownloading);
    campaignsUpdateData = result.document;
    UpdateCampaignNames();

    // 2 to 4
    if (manager) manager->UpdateDownloadProgress(0);
    co_await SaveDownloadedCampaignDataLocally(std::move(result.indentedJson));
    SelectFirstCampaign();
    if (manager) manager->FillDropDownValues();
    co_await engine::WaitForEndOfFrame();
    request->Abort();
    co_await engine::WaitForEndOfFrame();
    request->Dispose();
    co_await engine::WaitForEndOfFrame();
    if (!manager) co_return;

    // 5 to 16: the content files and media, one writer after another.
    const std::shared_ptr<CampaignsUpdateData> document = campaignsUpdateData;
    manager->SetAllFilesPath();
    StoreDownloadStatus(content::kDownloading);
    manager->ShowCampaignDownloadErrorMsg("");
    co_await manager->SaveUITextToJsonFile(document);
    if (UITextHolder::Instance) co_await UITextHolder::Instance->LoadUITextFromJson();
    if (!manager) co_return;
    // The interface texts were reloaded: the right-to-left display follows the stored language again.
    if (ArabicTranslatorCtrl::Instance) ArabicTranslatorCtrl::Instance->SetupAllTexts();
    manager->SetStatusTextInitColor();
    co_await ProgressStep("downldUITxt", 0.1f);
    if (!manager) co_return;
    co_await manager->DownloadCharacterImages(document);
    co_await ProgressStep("downldCharacterTxt", 0.3f);
    if (!manager) co_return;
    co_await manager->SaveTextTips(document);
    co_await ProgressStep("downldTipsTxt", 0.55f);
    if (!manager) co_return;
    co_await manager->SaveQuestionsToJsonFile(document, true);
    co_await ProgressStep("downldQuestionsTxt", 0.75f);
    if (!manager) co_return;
    co_await manager->DownloadUIImagesVideos(document);
    UpdateDownloadProgress("downldUIImagesTxt", 0.95f);
    if (GDRPScreenCtrl::Instance) co_await GDRPScreenCtrl::Instance->DownloadGdrpDataFromServer();
    co_await engine::WaitForSeconds(0.2);
    if (!manager) co_return;

    // 17. The digest is stored before the restart screen is offered: a restart reloads the scene at once.
    // The settings this frame changes (here and in the end event's listeners) are written once.
    const io::Prefs::Batch once;
    io::Prefs::SetString(AutoUpdateFromApiCtrl::kHashSumPrefs, received->digest);
    manager->DownloadingCompleted(true);
    onUpdateFinished.Raise(true, answer);
    // A worker lets go of the answer: unmapping a large one would stall this frame.
    rx::WorkerPool::Shared().Run([done = std::move(received)] {});
}
