/*
 * Builds the content settings screens and ties them to the UpdateAPIManager, the LobbyManager and
 * the AutoUpdateFromApiCtrl by filling their fields. A press runs from a button to a lambda, and
 * from there to the manager, the start-up check or the loader in UpdateDataParser::Instance. The
 * lambdas outlive the functions that make them, so they keep engine::Ref handles, or read Instance
 * afresh, and test before they call. Showing, hiding and filling the screens later is left to the
 * objects that receive them.
 */
#include "scenes/SettingsMenuScreens.h"

#include "content/APIMenuBtnHandler.h"
#include "content/InterfaceText.h"
#include "content/AutoUpdateFromApiCtrl.h"
#include "content/ContentServer.h"
#include "content/SubMenuButtonMover.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "room/LobbyManager.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/RegistrationScreens.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

// Calls the running loader: a reloaded scene's own copy removes itself, the kept one does the work.
template <class Call>
std::function<void()> OnLoader(Call call) {
    // Instance is read at the press and not when the button is built, so the call reaches
    // whichever loader is set by then. With none set the press does nothing.
    return [call] {
        if (UpdateDataParser::Instance) call(*UpdateDataParser::Instance);
    };
}

void BuildSubMenu(engine::GameObject& canvas, engine::GameObject& registrationCanvas, UpdateAPIManager& manager,
                  LobbyManager& lobby) {
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    // The corner left of the "Campaign" button, clear of it; the red "!" sits inside it.
    auto* tap = Box("SettingsTap", &registrationCanvas, 0, 0, 150, 160);
    // The image is fully transparent: the corner shows nothing, yet there is still a graphic for
    // taps to land on.
    AddImage(*tap, media::Color::clear);
    // The handler decides when the taps are enough to raise onTapClick; this listener only has the
    // manager move the sub-menu.
    tap->AddComponent<APIMenuBtnHandler>()->onTapClick.Add([managerRef] {
        if (managerRef) managerRef->APISubMenuAnimateBtnClick();
    });
    lobby.apiUpdateBtn = tap;
    // The sign is a sibling of the tap box on the registration canvas, not its child, so hiding
    // one leaves the other as it is.
    auto* alert = Hidden(Box("AlertSign", &registrationCanvas, 45, 50, 60, 60));
    AddImage(*alert, kRed);
    Label("Mark", alert, "!", 44, kWhite);
    manager.apiAlertSignGO = alert;

    // A row between the title's underline and the player form; parked far enough left to stay off a
    // landscape screen.
    constexpr float kRowY = 322, kParkedX = -2000;
    // Each row carries the member function its button calls, so one loop body builds both. The x
    // is where the button slides to: at 380 wide, Content covers 140 to 520 and Update 560 to 940,
    // with 40 between them.
    const struct {
        const char* name;
        Caption caption;
        float x;
        void (UpdateAPIManager::*open)();
    } buttons[] = {{"Content", {"contentBtnTxt"}, 140, &UpdateAPIManager::ClickOpenContentChangeMenu},
                   {"Update", {"updateBtnTxt"}, 560, &UpdateAPIManager::ClickOpenUpdateMenu}};
    // The sub-menu object itself stays shown; only the parked position keeps its buttons out of
    // sight.
    auto* subMenu = Fill("SubMenu", &canvas);
    for (const auto& b : buttons) {
        // Copied out of the row because the table is local and is gone when the button is pressed.
        const auto open = b.open;
        auto* button = AddButton(*Box(b.name, subMenu, kParkedX, kRowY, 380, 96), kInk, b.caption, 44, kWhite);
        button->onClick.Add([managerRef, open] {
            if (managerRef) ((*managerRef).*open)();
        });
        auto* mover = button->gameObject().AddComponent<SubMenuButtonMover>();
        // The hiding place is read back from the rect once Box has set it, so both positions are
        // in anchored coordinates. There y counts upwards, which is why the row at 322 is written
        // as -322; Content thus moves from x -2000 to 140 along the same row.
        mover->SubMenuHideUIPos = button->gameObject().rect.anchoredPosition;
        mover->SubMenuViewUIPos = {b.x, -kRowY};
        manager.apiSettingSubMenuBtnsToMove.emplace_back(&button->gameObject());
    }
}

void BuildMenuPanel(engine::GameObject& canvas, UpdateAPIManager& manager) {
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    auto* menu = Hidden(Fill("SettingsMenu", &canvas));
    AddImage(*menu, kNight);
    manager.updateMenuGO = menu;
    AddLabel(*Box("Title", menu, 0, 120, 1080, 120), Caption{"contentSettingsTxt"}, 64, kGold);
    auto* heading = Hidden(Box("ContentHeading", menu, 0, 280, 1080, 100));
    AddLabel(*heading, Caption{"selectContentTxt"}, 44, kWhite);
    manager.selectYourContentTextGO = heading;

    // The press only raises the confirmation; the answer comes from that popup's Yes and No. The
    // NoServer line is a child of this button, so its x of -240 undoes the button's 240 and lets
    // its 1080 width start at the panel's left edge.
    manager.APIUpdateBtn = ButtonIn(menu, "Update", 240, 700, 600, Caption{"updateContentBtnTxt"}, kGold,
                                    OnLoader([](UpdateDataParser& loader) { loader.ShowHideDownloadConfirmation(true); }));
    // Shown with the update button, under it, when there is nothing to update from.
    if (!content::HasContentServer())
        Label("NoServer", Box("NoServerLine", &manager.APIUpdateBtn->gameObject(), -240, 140, 1080, 60),
              Caption{"noContentServerTxt"}, 36, kWhite);
    // Unlike Update, this goes to the loader at once, with no confirmation in between.
    manager.setDefaultApiMenuBtn = ButtonIn(menu, "Reset", 240, 1400, 600, Caption{"resetDefaultBtnTxt"}, kSky,
                                            OnLoader([](UpdateDataParser& loader) { loader.SetToDefault(); }));
    manager.closeApiMenuBtn = ButtonIn(menu, "Close", 240, 1560, 600, Caption{"closeBtnTxt"}, kRed, [managerRef] {
        if (managerRef) managerRef->CloseBtnClick(managerRef->updateMenuGO.get());
    });

    // The bar is only the dark track. Its Fill child covers the same area and shows progress
    // through fillAmount, so it starts at 0, and it is the child that the manager receives.
    auto* bar = Box("Progress", menu, 90, 900, 900, 40);
    AddImage(*bar, kInk);
    auto* fill = Fill("Fill", bar);
    AddImage(*fill, kGreen)->fillAmount = 0;
    manager.downProgressImgObj = fill;
    // The status line starts hidden, while the campaign error under it starts shown but empty.
    // They cover 960 to 1060 and 1080 to 1240, so both can be read at once.
    auto* status = Hidden(Box("Status", menu, 40, 960, 1000, 100));
    AddLabel(*status, "", 36, kWhite);
    manager.finishedTextGO = status;
    manager.campaignErrorMsgTxt = Label("CampaignError", Box("CampaignErrorBox", menu, 40, 1080, 1000, 160), "", 34, kAlert);
}

void BuildEndScreens(engine::GameObject& canvas, UpdateAPIManager& manager, AutoUpdateFromApiCtrl& check) {
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    engine::Ref<AutoUpdateFromApiCtrl> checkRef(&check);
    // Shared by the restart screen and the server-error popup, so both restart in the same way.
    const auto restart = [managerRef] {
        if (managerRef) managerRef->RestartApplication();
    };

    // Both answers go to the same loader method, true for Yes and false for No, so neither button
    // closes the popup by itself.
    auto* confirm = Popup("DownloadConfirmation", &canvas, Caption{"downloadConfirmTxt"});
    ButtonIn(confirm->FindChild("Box"), "Yes", 60, 280, 360, Caption{"downloadBtnTxt"}, kGold,
             OnLoader([](UpdateDataParser& loader) { loader.DownloadConfirmationInputResult(true); }));
    ButtonIn(confirm->FindChild("Box"), "No", 480, 280, 360, Caption{"notNowBtnTxt"}, kInk,
             OnLoader([](UpdateDataParser& loader) { loader.DownloadConfirmationInputResult(false); }));
    manager.downloadConfirmationScreenGO = confirm;

    // The manager gets the text object as well as the whole screen, so it can reach each without
    // searching for it.
    auto* restartScreen = Popup("RestartScreen", &canvas, content::InterfaceText("downloadCompletePopupTxt"));
    manager.downldCompleteRestartTxtGO = restartScreen->FindChild("Box/Text");
    ButtonIn(restartScreen->FindChild("Box"), "Restart", 250, 280, 400, Caption{"restartBtnTxt"}, kSky, restart);
    manager.restartScreen = restartScreen;

    // The text is empty until an error is written into the component handed over here. The paths
    // "Box" and "Box/Text/Message" are used without a null test, so they must match what Popup and
    // its label build.
    auto* error = Popup("ServerError", &canvas, "");
    manager.serverErrorMsgTxt = error->FindChild("Box/Text/Message")->GetComponent<ui::Text>();
    auto* box = error->FindChild("Box");
    // Close covers 250 to 650 in the row where Retry covers 60 to 420 and Restart 480 to 840, so
    // it cannot share the row with them. The manager receives the three objects, not their button
    // components, and can show or hide each.
    manager.closeServerErrorPopupBtn = &ButtonIn(box, "Close", 250, 280, 400, Caption{"closeBtnTxt"}, kInk, [managerRef] {
        if (managerRef) managerRef->HideServerErrorPopup();
    })->gameObject();
    // Retry goes to the start-up check, not to the manager as the other two do.
    manager.retryFromServerErrorPopupBtn = &ButtonIn(box, "Retry", 60, 280, 360, Caption{"retryBtnTxt"}, kGold, [checkRef] {
        if (checkRef) checkRef->RecallAutoUpdate();
    })->gameObject();
    manager.restartFromServerErrorPopupBtn = &ButtonIn(box, "Restart", 480, 280, 360, Caption{"restartBtnTxt"}, kSky, restart)->gameObject();
    manager.serverErrorMsgPopup = error;
}

void WireStartUpCheck(engine::GameObject& connectingCanvas, AutoUpdateFromApiCtrl& check) {
    engine::Ref<AutoUpdateFromApiCtrl> checkRef(&check);
    // The check gets the canvas and the message box apart, so the message can be hidden while the
    // canvas stays up for the popup.
    check.autoUpdateCanvasGO = &connectingCanvas;
    check.connectingToServerMsgGO = connectingCanvas.FindChild("Box");
    auto* popup = Hidden(Box("UpdatePopup", &connectingCanvas, 90, 700, 900, 420));
    AddImage(*popup, kWhite, Artwork::RoundedPanel());
    Label("Message", Box("Text", popup, 40, 30, 820, 240), Caption{"newContentFoundTxt"}, 44, kInk);
    ButtonIn(popup, "Update", 250, 280, 400, Caption{"updateNowBtnTxt"}, kGold, [checkRef] {
        if (checkRef) checkRef->StartUpdate();
    });
    check.autoUpdatePopupGO = popup;
}

}  // namespace

// The entry's two canvases are dereferenced untested, so both must be built before this call.
void BuildSettingsMenuScreens(engine::GameObject& canvas, UpdateAPIManager& manager, AutoUpdateFromApiCtrl& check,
                              const RegistrationScreens& entry, LobbyManager& lobby) {
    BuildSubMenu(canvas, *entry.registrationCanvas, manager, lobby);
    BuildMenuPanel(canvas, manager);
    BuildEndScreens(canvas, manager, check);
    WireStartUpCheck(*entry.connectingCanvas, check);
}

}  // namespace scenes
