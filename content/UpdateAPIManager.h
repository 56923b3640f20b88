#pragma once
// The content manager: the folders and files of the downloaded content tree, and the operations the
// question loading calls on it (screens, writers, the category icon list from character pictures).
#include <memory>
#include <string>

#include "content/CampaignsUpdateData.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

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

    // Rebuilds the category icon list from the stored character pictures; true when no campaign of
    // the held document has the selected campaign's name (the caller then uses built-in pictures).
    bool LoadCharacterImages();
};
