#pragma once
// The campaign loader: holds the campaigns document for the whole game and, at start, loads the
// stored campaigns copy or lets the questions fall back on their built-in sets.
#include <memory>
#include <string>
#include <vector>

#include "content/CampaignsUpdateData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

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

private:
    std::shared_ptr<CampaignsUpdateData> campaignsUpdateData;
};
