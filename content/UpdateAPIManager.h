#pragma once
// The content manager: the folders and files of the downloaded content tree, the writers that turn
// the campaigns document into content files and media, the campaign and language choice, and the
// stored pictures it puts on the interface.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/CampaignsUpdateData.h"
#include "content/ServerErrorOnScreen.h"
#include "content/TextTipsHolder.h"
#include "content/UIInterfaceText.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/Color.h"
#include "platform/media/Texture.h"
#include "platform/net/http/HttpClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quiz/Quiz.h"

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

    // File names of the common media, as the interface reads them (the stored file takes the part
    // before the first '.', plus ".png" or ".mp4").
    std::string logoSpriteName = "Logo.png";
    std::string bgSpriteName = "Background.png";
    std::string splashSpriteName = "Splash.png";
    std::string tutorialSpriteName = "TutorialBonusGame.png";
    std::string bgVideoBonusGame = "BonusGameBackground.mp4";

    // Scene data.
    engine::Ref<engine::GameObject> extraDownloadingScreen;
    engine::Ref<ui::Dropdown> campaignDropDown;
    engine::Ref<ui::Dropdown> languageDropDown;
    engine::Ref<ui::Text> campaignSelectionMsgTxt;  // the "campaign loaded" line
    std::vector<engine::Ref<ui::Image>> logos;
    std::vector<engine::Ref<ui::Image>> allBackgroundImages;
    engine::Ref<ui::Image> splashScreenBackground;
    engine::Ref<ui::Image> tutorGameImageBackground;

    int campaignID = 0;  // the selected campaign's number
    std::string selectedLanguageStr;
    bool needToShowContentUpdMsg = false;
    bool isDownloadingNow = false;

    std::map<std::string, std::vector<CategoryAPI>> categoriesByCampaigns;  // rebuilt by the question writer
    UIInterfaceText uiInterfaceTxt;                                         // the interface-text file being built

    void Awake() override;
    void Start() override;

    // Content tree.
    std::string GetExternalStoragePath();
    void SetAllFilesPath();
    // Computes the paths when nothing has yet (a writer called before the manager started).
    void EnsureFilesPath();
    void ShowExtraDownloadingScreen();
    void CloseExtraDownloadingScreen();

    // The campaigns copy "api_json": the (filtered) document, indented, replacing the earlier copy whole.
    engine::Routine WriteCampaignsCopy(std::shared_ptr<CampaignsUpdateData> document);
    // Content files: every campaign and language of the document.
    engine::Routine SaveQuestionsToJsonFile(std::shared_ptr<CampaignsUpdateData> document, bool hardUpdate);
    engine::Routine SaveUITextToJsonFile(std::shared_ptr<CampaignsUpdateData> document);
    engine::Routine SaveTextTips(std::shared_ptr<CampaignsUpdateData> document);
    // The category code of a question category: the matching character's code; -1 (logged) when the
    // category is unknown or no character with a usable code matches.
    int GetQuestTypeIndex(const std::string& campaignName, const std::string& catgryName, const CampaignData& campaign);
    int GetQuestTypeIndex(const std::string& campaignName, const std::string& catgryName);

    // Media downloads, one file at a time. Folder paths end in "/".
    engine::Routine DownloadImage(std::string downloadlink, std::string fileName, std::string saveLocalFolderPath);
    engine::Routine DownloadVideo(std::string downloadlink, std::string fileName, std::string saveLocalFolderPath);
    engine::Routine DownloadCharacterImages(std::shared_ptr<CampaignsUpdateData> document);
    engine::Routine DownloadUIImagesVideos(std::shared_ptr<CampaignsUpdateData> document);
    engine::Routine DownloadVideoTips(std::shared_ptr<CampaignsUpdateData> document);

    // Campaign and language choice.
    void FillDropDownValues();
    bool DoesCampaignTranslationHaveAnyQuestion(const CampaignData& campaignData,
                                                const CampaignTranslations& ampTranslation) const;
    void CampaignSelectionChange();
    void LanguageSelectionChange();
    engine::Routine ShowHideCampaignContentLoadedMessage(std::string recvdCampaignName);
    // Starts the campaign-loaded line, ending one still shown.
    void StartCampaignLoadedMessage(const std::string& campaignName);

    // Interface texts.
    void LoadUIInterfaceText();

    // Stored pictures of the selected campaign and language on the interface.
    void UpdateLogoImages();
    void UpdateBackgroundImages();
    void UpdateSplashImages();
    void UpdateTutorialGameImage();
    void SetStoredTexToUI_IMG(const std::string& imgFilePath, ui::Image* image, int widthDivider, bool isSplashBGImage);
    std::shared_ptr<media::Texture> LoadPNG(const std::string& filePath);

    // Settings menu and download screens (UpdateAPIManagerSettingsMenu.cpp, UpdateAPIManagerDownloadScreens.cpp).
    enum class APIMenuState { None = 0, SubMenu = 1, ChangeContent = 2, Update = 3 };
    APIMenuState currentApiMenuState = APIMenuState::None;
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
    // the held document has the selected campaign's name, or none of its records could be made (the
    // caller then uses built-in pictures).
    bool LoadCharacterImages();

private:
    net::HttpClient& Http();
    engine::Routine WriteQuestionFiles(const CampaignData& campaign, bool hardUpdate);
    engine::Routine WriteQuizInBackground(Quiz quiz, std::string path);

    std::unique_ptr<net::HttpClient> http_;
    bool canDownloadQuestImages = false;  // set once a run creates a missing picture folder; never cleared
    bool canDownloadQuestVideos = false;
    TextTipsHolder _textTips;
    engine::RoutineHandle loadedMessage_;
    engine::Routine SlideSubMenu(bool show);
    engine::Routine ClearStatusAfter(float seconds, bool hide);
    void RestartStatusRoutine(engine::Routine routine);
    bool flipflop = false;
    engine::RoutineHandle statusRoutine_;
};
