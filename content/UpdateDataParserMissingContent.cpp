// Whether playable content is missing: no campaign, no question in the selected campaign, or a last
// download that did not reach its end. While it is, the lobby neither creates nor joins a room.
#include "content/ContentSelection.h"
#include "content/ContentServer.h"
#include "content/DownloadStatus.h"
#include "content/InterfaceText.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/io/Prefs.h"

std::string UpdateDataParser::ApiDownloadLink() const {
    return content::ContentServerBase() + "/api/v1/campaigns?gameId=" + content::ProductId();
}

// A selected name that matches no campaign doesn't count as missing here; only a matching campaign
// with no questions does.
bool UpdateDataParser::IsCampaingInfoMissing() const {
    if (!campaignsUpdateData || campaignsUpdateData->campaigns.empty()) return true;
    const std::string selected = content::SelectedCampaign();
    // The name is optional: an unnamed campaign compares unequal to any string, even to an empty
    // selection.
    for (const auto& campaign : campaignsUpdateData->campaigns)
        if (campaign.name == selected && campaign.questions.empty()) return true;
    return io::Prefs::GetString(content::kDownloadStatus) == content::kDownloading;
}

// Tests the same conditions in the same order as IsCampaingInfoMissing, so the text fits the
// reason found there; a condition added to one belongs in the other too.
std::string UpdateDataParser::CheckCampaignMissingData() const {
    if (!campaignsUpdateData || campaignsUpdateData->campaigns.empty()) return content::InterfaceText("noCampaignErrorTxt");
    const std::string selected = content::SelectedCampaign();
    for (const auto& campaign : campaignsUpdateData->campaigns)
        if (campaign.name == selected && campaign.questions.empty())
            return content::InterfaceText("noQuestionsErrorTxt");
    if (io::Prefs::GetString(content::kDownloadStatus) == content::kDownloading)
        return content::InterfaceText("incompleteDownloadErrorTxt");
    // Reached only when none of the conditions above holds, so the alert below, which asks only
    // when content is missing, doesn't normally show it.
    return content::InterfaceText("serverErrorTxt");
}

void UpdateDataParser::CheckCampaignMissingData_And_ShowAlert() {
    auto* manager = UpdateAPIManager::Instance.get();
    // Set before the manager is tested, so the flag is up to date even when there is no manager to
    // show the alert.
    needToCheckAPIData = IsCampaingInfoMissing();
    if (needToCheckAPIData) engine::Log::Warning("Playable content missing: ", CheckCampaignMissingData());
    if (!manager) return;
    // When nothing is missing, an empty text replaces the message of an earlier check.
    manager->ShowCampaignDownloadErrorMsg(needToCheckAPIData ? CheckCampaignMissingData() : "");
    manager->SetActiveApiAlertText(needToCheckAPIData);
}
