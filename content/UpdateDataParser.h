#pragma once
// The campaign loader: holds the campaigns document for the whole game and, at start, loads the
// stored campaigns copy or lets the questions fall back on their built-in sets.
#include <memory>
#include <string>
#include <vector>

#include "content/CampaignsUpdateData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/net/http/HttpClient.h"

class UpdateDataParser : public engine::Component {
public:
    static engine::Ref<UpdateDataParser> Instance;  // a second copy removes only itself

    bool needToCheckAPIData = false;
    std::vector<std::string> campaignNames;  // the held document's campaign names, refreshed at every load

    // The held document: the stored copy after a load; none before.
    const std::shared_ptr<CampaignsUpdateData>& campaignsUpdateDataObj() const { return campaignsUpdateData; }
    void SetCampaignsUpdateData(std::shared_ptr<CampaignsUpdateData> document) { campaignsUpdateData = std::move(document); }

    void Awake() override;

    engine::Routine CheckCampaignFile();
    void ReadDataFromDownloadedCampaignData();
    void CheckCampaignPrefs();
    void UpdateCampaignNames();

    // Writes the campaign-names file, {"name":id,...} in document order: 1, or -1 when the held document has no
    // campaign (or no content manager gives the file's place).
    int CreateCampaignNamesFile();
    // The campaign's number from the campaign-names file; -1 for a name it lacks or a file it cannot read. Without
    // the file it writes one and answers -1 (the next call reads it), or 6, the default campaign's number, when
    // there is no campaign to write.
    int GetCampaignIDByName(const std::string& campaignName);

    // Deletes the downloaded content tree (only paths strictly inside the content root) and the
    // download and selection settings; the content hash and everything outside the tree stay.
    engine::Routine DeleteAllDownloadedFiles();
    void DeleteDownloadAndSelectionPrefs();

    // Missing content and the campaigns download (UpdateDataParserMissingContent.cpp, UpdateDataParserDownload.cpp).
    // The text is passed by reference: a large document copied once per listener would stall the frame.
    using UpdateFinished = void(bool updateSuccesful, const std::string& downloadedApiJson);
    static engine::Event<UpdateFinished> onUpdateFinished;  // once at the end of every download that got an answer

    // base address + "/api/v1/campaigns?gameId=" + product id
    std::string ApiDownloadLink() const;
    bool IsCampaingInfoMissing() const;
    std::string CheckCampaignMissingData() const;
    void CheckCampaignMissingData_And_ShowAlert();

    // Entry of a download; ignored (logged) while one runs; without network the no-internet panel.
    void DownloadCampainsUpdData();
    bool IsDownloadRunning() const { return downloadRunning_; }
    void ShowHideDownloadConfirmation(bool activeStatus);
    void DownloadConfirmationInputResult(bool continueDownloading);
    engine::Routine DownloadCampainUpdData(std::string url);
    void UpdateDownloadProgress(const std::string& progressTextIdentifier, float progressVal);
    engine::Routine SaveDownloadedCampaignDataLocally(std::string campaignDataStr);
    void SelectFirstCampaign();
    // The reset to default content: deletes the tree and asks for a restart.
    void SetToDefault();

private:
    engine::Routine ProgressStep(const std::string& progressTextIdentifier, float progressVal);
    void FailDownload(const std::string& errorText);

    std::shared_ptr<CampaignsUpdateData> campaignsUpdateData;
    std::unique_ptr<net::HttpClient> http_;
    bool downloadRunning_ = false;
};
