// The settings menu of the content manager: the sub-menu that slides in, the content and update
// views, closing, the lock of the controls while a download runs, and restarting or quitting.
#include "content/SubMenuButtonMover.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/ui/Focus.h"
#include "room/LobbyManager.h"

namespace {

// An absent button counts as not interactable.
bool IsInteractable(const engine::Ref<ui::Button>& button) { return button && button->interactable; }

// Shows or hides a list with the view that holds it.
void ShowList(const engine::Ref<ui::Dropdown>& list, bool show) {
    if (!list) return;
    list->gameObject().SetActive(show);
    if (auto* view = list->gameObject().parent()) view->SetActive(show);
}

}  // namespace

// The lock is polled at each fixed step, so code that starts or ends a download just changes
// isDownloadingNow. The update and close buttons stand for the state of all five controls, which
// avoids setting them again when nothing has changed.
void UpdateAPIManager::FixedUpdate() {
    const bool updateOn = IsInteractable(APIUpdateBtn), closeOn = IsInteractable(closeApiMenuBtn);
    const auto setControls = [this](bool on) {
        for (const auto& button : {APIUpdateBtn, closeApiMenuBtn, setDefaultApiMenuBtn})
            if (button) button->interactable = on;
        for (const auto& list : {campaignDropDown, languageDropDown})
            if (list) list->interactable = on;
    };
    if (isDownloadingNow) {
        // Both buttons are already off, so the lock is taken as in place.
        if (!updateOn && !closeOn) return;
        // The content view hides the update button, so a download started from there brings it
        // back, locked.
        if (APIUpdateBtn && !APIUpdateBtn->gameObject().activeSelf()) APIUpdateBtn->gameObject().SetActive(true);
        setControls(false);
    } else if (!(updateOn && closeOn)) {
        // Reached when either button is off, which covers the end of a download as well as a
        // button disabled elsewhere.
        setControls(true);
    }
}

// Each call reverses the last direction, so the method both opens and closes the sub-menu. The
// buttons are still moving when it returns.
void UpdateAPIManager::APISubMenuAnimateBtnClick() {
    flipflop = !flipflop;
    StartCoroutine(SlideSubMenu(flipflop));
    currentApiMenuState = flipflop ? APIMenuState::SubMenu : APIMenuState::None;
}

engine::Routine UpdateAPIManager::SlideSubMenu(bool show) {
    // Works on a copy, because the loop pauses between buttons and a change to the member list
    // during a pause would invalidate the iteration.
    const auto buttons = apiSettingSubMenuBtnsToMove;
    for (const auto& button : buttons) {
        if (button)
            if (auto* mover = button->GetComponent<SubMenuButtonMover>()) mover->ShowHideSubMenu(show);
        // Staggers the buttons: with three of them, moves start at 0, 0.1 and 0.2 seconds. An
        // empty slot still takes its pause.
        co_await engine::WaitForSeconds(0.1);
    }
}

void UpdateAPIManager::ClickOpenContentChangeMenu() {
    APISubMenuAnimateBtnClick();
    // Set after the toggle, which writes its own state and would otherwise overwrite this one.
    // ClickOpenUpdateMenu depends on the same order.
    currentApiMenuState = APIMenuState::ChangeContent;
    ui::SetActive(updateMenuGO, true);
    ui::SetActive(selectYourContentTextGO, true);
    if (APIUpdateBtn) APIUpdateBtn->gameObject().SetActive(false);
    ShowList(campaignDropDown, true);
    ShowList(languageDropDown, true);
    // Filled on each opening, so the lists show the document and stored selection as they are now.
    FillDropDownValues();
}

// The counterpart of the content view: the update button is shown, and the two lists and their
// caption are hidden.
void UpdateAPIManager::ClickOpenUpdateMenu() {
    APISubMenuAnimateBtnClick();
    currentApiMenuState = APIMenuState::Update;
    ui::SetActive(updateMenuGO, true);
    if (APIUpdateBtn) APIUpdateBtn->gameObject().SetActive(true);
    ui::SetActive(selectYourContentTextGO, false);
    ShowList(campaignDropDown, false);
    ShowList(languageDropDown, false);
}

// Closes the given view, if there is one, and empties the status and campaign-loaded texts, so a
// later opening does not show old messages. The sub-menu's direction flag is not touched.
void UpdateAPIManager::CloseBtnClick(engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
    ui::SetActive(finishedTextGO, false);
    ui::SetActive(memoryScreenGO, false);
    SetStatusText("");
    if (campaignSelectionMsgTxt) {
        campaignSelectionMsgTxt->gameObject().SetActive(false);
        campaignSelectionMsgTxt->text.clear();
    }
    currentApiMenuState = APIMenuState::None;
}

void UpdateAPIManager::RestartApplication() {
    net::RoomClient& room = net::Room::Client();
    // The room is left before the lobby, and both before the scene restarts. This happens even
    // without a lobby manager, in which case the scene is not restarted.
    if (room.InRoom()) room.LeaveRoom(true);
    if (room.InLobby()) room.LeaveLobby();
    if (!LobbyManager::Instance) return;
    if (const auto& popup = LobbyManager::Instance->registrationDataFillPopup; popup && popup->activeSelf())
        LobbyManager::Instance->ShowHideRegFillDataPopup(false);
    LobbyManager::Instance->RestartScene();
}

void UpdateAPIManager::QuitApplication() { engine::MainLoop::Current().Quit(); }
