/*
 * Builds the paths of the content tree under one root folder, connects the two dropdowns, and
 * provides the HTTP client and the extra download screen. Start computes the paths first; code
 * that may run before it calls EnsureFilesPath. The path setup also looks up the selected
 * campaign's number and initialises the GDRP screen if there is one, so calling it again repeats
 * those steps.
 */
#include "content/UpdateAPIManager.h"

#include "content/ContentSelection.h"
#include "content/GDRPScreenCtrl.h"
#include "content/UITextHolder.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/ui/Focus.h"

engine::Ref<UpdateAPIManager> UpdateAPIManager::Instance;
engine::Event<UpdateAPIManager::LangChange> UpdateAPIManager::onLangChanged;
engine::Event<UpdateAPIManager::CampaignChange> UpdateAPIManager::onCampaignChanged;

void UpdateAPIManager::Awake() {
    engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::ReplacesInstance);
    // Registered under the name that Invoke and CancelInvoke use below; the three strings must
    // stay equal.
    Method("HideExtraDownloadUpdateView", [this] { ui::SetActive(extraDownloadingScreen, false); });
}

void UpdateAPIManager::Start() {
    SetAllFilesPath();
    RememberStatusTextInitColor();
    // The dropdown callbacks hold a Ref and test it, so a value change after this manager is gone
    // does nothing.
    engine::Ref<UpdateAPIManager> self(this);
    if (campaignDropDown)
        campaignDropDown->onValueChanged.Add([self](int) {
            if (self) self->CampaignSelectionChange();
        });
    if (languageDropDown)
        languageDropDown->onValueChanged.Add([self](int) {
            if (self) self->LanguageSelectionChange();
        });
}

net::HttpClient& UpdateAPIManager::Http() {
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    return *http_;
}

std::string UpdateAPIManager::GetExternalStoragePath() {
    const std::string root = io::DataFolder::Path().string() + "/" + rootFolderName;
    // A failure is only logged: the caller gets the path either way.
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
    const std::string selected = content::SelectedCampaign();
    // With no stored selection or no parser yet, campaignID keeps its earlier value.
    if (!selected.empty() && UpdateDataParser::Instance)
        campaignID = UpdateDataParser::Instance->GetCampaignIDByName(selected);
    if (GDRPScreenCtrl::Instance) GDRPScreenCtrl::Instance->init();
}

void UpdateAPIManager::EnsureFilesPath() {
    // This path is set together with the others in SetAllFilesPath, so a non-empty value means
    // that all of them are set.
    if (campaingsFileFolderPath.empty()) SetAllFilesPath();
}

void UpdateAPIManager::ShowExtraDownloadingScreen() {
    // A close requested less than 1.5 seconds ago still has its hide pending, which would
    // otherwise switch off the screen shown here.
    CancelInvoke("HideExtraDownloadUpdateView");
    if (extraDownloadingScreen) extraDownloadingScreen->SetActive(true);
}

void UpdateAPIManager::CloseExtraDownloadingScreen() { Invoke("HideExtraDownloadUpdateView", 1.5f); }

void UpdateAPIManager::LoadUIInterfaceText() {
    if (UITextHolder::Instance) StartCoroutine(UITextHolder::Instance->LoadUITextFromJson());
}
