#pragma once
// The campaign loader: holds the campaigns document for the whole game and, at start, loads the
// stored campaigns copy or lets the questions fall back on their built-in sets.
#include <memory>

#include "content/CampaignsUpdateData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class UpdateDataParser : public engine::Component {
public:
    static engine::Ref<UpdateDataParser> Instance;  // a second copy removes only itself

    bool needToCheckAPIData = false;

    // The held document: the stored copy after a load; none before.
    const std::shared_ptr<CampaignsUpdateData>& campaignsUpdateDataObj() const { return campaignsUpdateData; }
    void SetCampaignsUpdateData(std::shared_ptr<CampaignsUpdateData> document) { campaignsUpdateData = std::move(document); }

    void Awake() override;

    engine::Routine CheckCampaignFile();
    void ReadDataFromDownloadedCampaignData();
    void CheckCampaignPrefs();

private:
    std::shared_ptr<CampaignsUpdateData> campaignsUpdateData;
};
