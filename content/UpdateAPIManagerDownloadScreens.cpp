// The content manager's status line, progress bar, alert sign and campaign error text, and the
// screens that end a download: the restart screen and the server-error popup.
#include "content/DownloadStatus.h"
#include "content/InterfaceText.h"
#include "content/StatusText.h"
#include "content/UpdateAPIManager.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "room/LobbyManager.h"

namespace {

constexpr media::Color kRed{1, 0, 0, 1};

// Returns null for an absent object, and may find no label, so each caller tests the pointer
// before using it.
ui::Text* LabelOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponentInChildren<ui::Text>(true) : nullptr;
}

// Acts just when the lobby manager exists and its form popup is active, so a call with nothing
// open changes nothing.
void HideSavedFormPopup() {
    if (!LobbyManager::Instance) return;
    if (const auto& popup = LobbyManager::Instance->registrationDataFillPopup; popup && popup->activeSelf())
        LobbyManager::Instance->ShowHideRegFillDataPopup(false);
}

}  // namespace

ui::Text* UpdateAPIManager::StatusLabel() const { return LabelOf(finishedTextGO); }

// Must run while the label still has its normal colour, because SetStatusTextInitColor later
// restores whatever is read here. Black stands in when there is no label.
void UpdateAPIManager::RememberStatusTextInitColor() {
    const ui::Text* label = StatusLabel();
    statusTextInitColor = label ? label->color : media::Color::black;
}

// The value goes to the bar unclamped, 0 for empty and 1 for full; a missing object or image is
// skipped.
void UpdateAPIManager::UpdateDownloadProgress(float val) {
    if (!downProgressImgObj) return;
    if (auto* bar = downProgressImgObj->GetComponent<ui::Image>()) bar->fillAmount = val;
}

// Takes red, green and blue from the argument but keeps the label's own alpha. ShowProgressMsg, by
// contrast, replaces the whole colour, alpha included.
void UpdateAPIManager::SetStatusTextColor(media::Color color) {
    if (ui::Text* label = StatusLabel()) label->color = {color.r, color.g, color.b, label->color.a};
}

void UpdateAPIManager::SetStatusText(const std::string& text) {
    if (ui::Text* label = StatusLabel()) label->text = text;
}

// One handle holds the pending clean-up of the status line. Stopping the earlier one first keeps
// an old timer from wiping or hiding a newer message before its own time is up.
void UpdateAPIManager::RestartStatusRoutine(engine::Routine routine) {
    statusRoutine_.Stop();
    statusRoutine_ = StartCoroutine(std::move(routine));
}

void UpdateAPIManager::ShowProgressMsg(const std::string& msgText, media::Color msgColor, float delayToDisable) {
    if (ui::Text* label = StatusLabel()) label->color = msgColor;
    SetStatusText(content::PlainStatusText(msgText));
    ui::SetActive(finishedTextGO, true);
    RestartStatusRoutine(ClearStatusAfter(delayToDisable, true));
}

// With `hide` the object is deactivated and its text stays in the label; without it the text is
// emptied and the object stays active.
engine::Routine UpdateAPIManager::ClearStatusAfter(float seconds, bool hide) {
    co_await engine::WaitForSeconds(seconds);
    if (hide)
        ui::SetActive(finishedTextGO, false);
    else
        SetStatusText("");
}

void UpdateAPIManager::SetActiveApiAlertText(bool activeStatus) { ui::SetActive(apiAlertSignGO, activeStatus); }

void UpdateAPIManager::ShowCampaignDownloadErrorMsg(const std::string& errorData) {
    if (campaignErrorMsgTxt) campaignErrorMsgTxt->text = content::PlainStatusText(errorData);
}

void UpdateAPIManager::DownloadingCompleted(bool downloadStatus) {
    // Clearing the flag is what lets FixedUpdate enable the menu controls again, so it happens for
    // failed downloads too.
    isDownloadingNow = false;
    UpdateDownloadProgress(1);
    ResetDownloadProgress();
    SetStatusText("");
    // A failed download ends here: the status line is empty, no restart screen opens and the
    // stored download status is left as it was.
    if (!downloadStatus) return;
    if (const std::string finished = content::InterfaceText("downldFinishedTxt"); !finished.empty())
        SetStatusText(finished);
    ui::SetActive(finishedTextGO, true);
    ShowRestartScreenToApplyUpdate(true);
    ResetDownloadProgress();
    io::Prefs::SetString(content::kDownloadStatus, content::kSuccessful);
}

void UpdateAPIManager::ShowRestartScreenToApplyUpdate(bool isDownloadFinishedPopUp) {
    HideSavedFormPopup();
    const std::string text =
        content::InterfaceText(isDownloadFinishedPopUp ? "downloadCompletePopupTxt" : "setDefaultDataPopupTxt");
    // An empty interface text leaves the label with the wording it already has, so the screen is
    // not shown blank.
    if (ui::Text* label = LabelOf(downldCompleteRestartTxtGO); label && !text.empty()) label->text = text;
    ui::SetActive(restartScreen, true);
}

// The mode decides which way out the player gets: a manual update can be closed, any other mode
// offers retry and restart instead.
void UpdateAPIManager::ResetUIOnServerFailure(const std::string& errorTxt, ServerErrorOnScreen errorOnScreen) {
    SetStatusTextColor(kRed);
    SetStatusText(content::InterfaceText("serverErrorStatusTxt"));
    ui::SetActive(finishedTextGO, true);
    const std::string failed = content::InterfaceText("updateFailedTxt");
    // With the failure text "timeout" the popup reads the updateFailedTxt text, then "(timeout)"
    // on the next line, and for a manual update the downloadAgainTxt text on a third.
    std::string message = failed + "\n(" + content::PlainStatusText(errorTxt) + ")";
    const bool manual = errorOnScreen == ServerErrorOnScreen::ManualUpdate;
    if (manual) message += "\n" + content::InterfaceText("downloadAgainTxt");
    if (serverErrorMsgTxt) serverErrorMsgTxt->text = message;
    ui::SetActive(closeServerErrorPopupBtn, manual);
    ui::SetActive(retryFromServerErrorPopupBtn, !manual);
    ui::SetActive(restartFromServerErrorPopupBtn, !manual);
    ShowServerErrorPopup();
    isDownloadingNow = false;
    ResetDownloadProgress();
    // After three seconds just the status text is emptied. The popup has no timer here and stays
    // until something hides it.
    RestartStatusRoutine(ClearStatusAfter(3, false));
}

void UpdateAPIManager::ShowServerErrorPopup() { ui::SetActive(serverErrorMsgPopup, true); }

void UpdateAPIManager::HideServerErrorPopup() { ui::SetActive(serverErrorMsgPopup, false); }
