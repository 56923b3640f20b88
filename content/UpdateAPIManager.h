#pragma once
// The content manager: the folders and files of the downloaded content tree, and the operations the
// question loading calls on it (screens, writers, the category icon list from character pictures).
#include <memory>
#include <string>

#include "content/CampaignsUpdateData.h"
#include "content/ServerErrorOnScreen.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class UpdateAPIManager : public engine::Component {
public:
    using LangChange = void(std::string lang);
    using CampaignChange = void(std::string name);

    static engine::Ref<UpdateAPIManager> Instance;
    static engine::Event<LangChange> onLangChanged;          // a player picked a language (its code)
    static engine::Event<CampaignChange> onCampaignChanged;  // a player picked a campaign (its name)

    // Folder and file names of the content tree.
    std::string rootFolderName = "UpdateData";
    std::string allApiJsonFileName = "api_json";
    std::string campaignsFileName = "CampaingsNamesAndIds.json";
    std::string questionFolderName = "Questions";
    std::string questionFileName = "Question.json";
    std::string questionImgsFolderName = "QuestionsImgs";
    std::string questionVideosFolderName = "QuestionsVideos";
    std::string characterImgsFolderName = "CharactersImgs";
    std::string uiInterfaceTextFolderName = "UIText";
    std::string uiInteraceTextFileName = "UIText.json";
    std::string textTipsFolderName = "TextTips";
    std::string textTipsFileName = "TextTips.json";
    std::string videoTipsFolderName = "VideoTips";
    std::string commonCampaignMediaFolderName = "CampaignsCommonMedia";

    // Paths computed by SetAllFilesPath.
    std::string campaingsFileFolderPath;
    std::string allApiFilePath;
    std::string campaignNamesFilePath;
    std::string quizJsonFilePath;
    std::string questionImagesPath;
    std::string questionVideosPath;
    std::string characterImagesPath;
    std::string uiTextJsonFilePath;
    std::string textTipsPath;
    std::string videoTipsPath;
    std::string campaignsCommonMediaFolderPath;

    engine::Ref<engine::GameObject> extraDownloadingScreen;  // scene data
    int campaignID = 0;                                      // the selected campaign's number

    void Awake() override;
    void Start() override;

    std::string GetExternalStoragePath();
    void SetAllFilesPath();

    void ShowExtraDownloadingScreen();
    void CloseExtraDownloadingScreen();

    // Writers and downloads of the content issue; until they exist these log and end.
    engine::Routine SaveQuestionsToJsonFile(std::shared_ptr<CampaignsUpdateData> document, bool hardUpdate);
    engine::Routine DownloadCharacterImages(std::shared_ptr<CampaignsUpdateData> document);

    // Settings menu and download screens (UpdateAPIManagerSettingsMenu.cpp, UpdateAPIManagerDownloadScreens.cpp).
    enum class APIMenuState { None = 0, SubMenu = 1, ChangeContent = 2, Update = 3 };
    APIMenuState currentApiMenuState = APIMenuState::None;
    bool isDownloadingNow = false;  // a download runs: the menu's controls are locked
    // Scene data of the menu.
    engine::Ref<ui::Button> APIUpdateBtn, closeApiMenuBtn, setDefaultApiMenuBtn;
    engine::Ref<engine::GameObject> updateMenuGO, selectYourContentTextGO, memoryScreenGO;
    std::vector<engine::Ref<engine::GameObject>> apiSettingSubMenuBtnsToMove;
    // Scene data of the status, progress and screens.
    engine::Ref<engine::GameObject> finishedTextGO, downProgressImgObj, restartScreen, downldCompleteRestartTxtGO,
        serverErrorMsgPopup, closeServerErrorPopupBtn, retryFromServerErrorPopupBtn, restartFromServerErrorPopupBtn,
        apiAlertSignGO, downloadConfirmationScreenGO;
    engine::Ref<ui::Text> serverErrorMsgTxt, campaignErrorMsgTxt;
    media::Color statusTextInitColor = media::Color::black;

    void FixedUpdate() override;  // the control lock
    void APISubMenuAnimateBtnClick();
    void ClickOpenContentChangeMenu();
    void ClickOpenUpdateMenu();
    void CloseBtnClick(engine::GameObject* obj);
    void RestartApplication();
    void QuitApplication();

    void RememberStatusTextInitColor();
    void UpdateDownloadProgress(float val);
    void ResetDownloadProgress() { UpdateDownloadProgress(0); }
    void SetStatusTextColor(media::Color color);
    void SetStatusTextInitColor() { SetStatusTextColor(statusTextInitColor); }
    void SetStatusText(const std::string& text);
    ui::Text* StatusLabel() const;  // the label of finishedTextGO
    void ShowProgressMsg(const std::string& msgText, media::Color msgColor, float delayToDisable);
    void SetActiveApiAlertText(bool activeStatus);
    void ShowCampaignDownloadErrorMsg(const std::string& errorData);
    void DownloadingCompleted(bool downloadStatus);
    void ShowRestartScreenToApplyUpdate(bool isDownloadFinishedPopUp);
    // The server-error popup with the failure's text (plain, capped); clears isDownloadingNow.
    void ResetUIOnServerFailure(const std::string& errorTxt, ServerErrorOnScreen errorOnScreen);
    void ShowServerErrorPopup();
    void HideServerErrorPopup();

    // Rebuilds the category icon list from the stored character pictures; true when no campaign of
    // the held document has the selected campaign's name (the caller then uses built-in pictures).
    bool LoadCharacterImages();

private:
    engine::Routine SlideSubMenu(bool show);
    engine::Routine ClearStatusAfter(float seconds, bool hide);
    void RestartStatusRoutine(engine::Routine routine);
    bool flipflop = false;
    engine::RoutineHandle statusRoutine_;
};
