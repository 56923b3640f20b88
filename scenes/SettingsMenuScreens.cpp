#include "scenes/SettingsMenuScreens.h"

#include "content/APIMenuBtnHandler.h"
#include "content/InterfaceText.h"
#include "content/AutoUpdateFromApiCtrl.h"
#include "content/SubMenuButtonMover.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

// Calls the running loader: a reloaded scene's own copy removes itself, the kept one does the work.
template <class Call>
std::function<void()> OnLoader(Call call) {
    return [call] {
        if (UpdateDataParser::Instance) call(*UpdateDataParser::Instance);
    };
}

void BuildSubMenu(engine::GameObject& canvas, UpdateAPIManager& manager) {
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    auto* tap = Box("SettingsTap", &canvas, 0, 0, 160, 160);
    AddImage(*tap, media::Color::clear);
    tap->AddComponent<APIMenuBtnHandler>()->onTapClick.Add([managerRef] {
        if (managerRef) managerRef->APISubMenuAnimateBtnClick();
    });
    auto* alert = Hidden(Box("AlertSign", &canvas, 20, 20, 60, 60));
    AddImage(*alert, kRed);
    Label("Mark", alert, "!", 44, kWhite);
    manager.apiAlertSignGO = alert;

    const struct {
        const char* name;
        Caption caption;
        float y;
        void (UpdateAPIManager::*open)();
    } buttons[] = {{"Content", {"contentBtnTxt"}, 220, &UpdateAPIManager::ClickOpenContentChangeMenu},
                   {"Update", {"updateBtnTxt"}, 360, &UpdateAPIManager::ClickOpenUpdateMenu}};
    auto* subMenu = Box("SubMenu", &canvas, 0, 0, 1080, 1920);
    for (const auto& b : buttons) {
        const auto open = b.open;
        auto* button = ButtonIn(subMenu, b.name, -420, b.y, 380, b.caption, kInk, [managerRef, open] {
            if (managerRef) ((*managerRef).*open)();
        });
        auto* mover = button->gameObject().AddComponent<SubMenuButtonMover>();
        mover->SubMenuHideUIPos = button->gameObject().rect.anchoredPosition;
        mover->SubMenuViewUIPos = {40, -b.y};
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

    manager.APIUpdateBtn = ButtonIn(menu, "Update", 240, 700, 600, Caption{"updateContentBtnTxt"}, kGold,
                                    OnLoader([](UpdateDataParser& loader) { loader.ShowHideDownloadConfirmation(true); }));
    manager.setDefaultApiMenuBtn = ButtonIn(menu, "Reset", 240, 1400, 600, Caption{"resetDefaultBtnTxt"}, kSky,
                                            OnLoader([](UpdateDataParser& loader) { loader.SetToDefault(); }));
    manager.closeApiMenuBtn = ButtonIn(menu, "Close", 240, 1560, 600, Caption{"closeBtnTxt"}, kRed, [managerRef] {
        if (managerRef) managerRef->CloseBtnClick(managerRef->updateMenuGO.get());
    });

    auto* bar = Box("Progress", menu, 90, 900, 900, 40);
    AddImage(*bar, kInk);
    auto* fill = Fill("Fill", bar);
    AddImage(*fill, kGreen)->fillAmount = 0;
    manager.downProgressImgObj = fill;
    auto* status = Hidden(Box("Status", menu, 40, 960, 1000, 100));
    AddLabel(*status, "", 36, kWhite);
    manager.finishedTextGO = status;
    manager.campaignErrorMsgTxt = Label("CampaignError", Box("CampaignErrorBox", menu, 40, 1080, 1000, 160), "", 34, kRed);
}

void BuildEndScreens(engine::GameObject& canvas, UpdateAPIManager& manager, AutoUpdateFromApiCtrl& check) {
    engine::Ref<UpdateAPIManager> managerRef(&manager);
    engine::Ref<AutoUpdateFromApiCtrl> checkRef(&check);
    const auto restart = [managerRef] {
        if (managerRef) managerRef->RestartApplication();
    };

    auto* confirm = Popup("DownloadConfirmation", &canvas, Caption{"downloadConfirmTxt"});
    ButtonIn(confirm->FindChild("Box"), "Yes", 60, 280, 360, Caption{"downloadBtnTxt"}, kGold,
             OnLoader([](UpdateDataParser& loader) { loader.DownloadConfirmationInputResult(true); }));
    ButtonIn(confirm->FindChild("Box"), "No", 480, 280, 360, Caption{"notNowBtnTxt"}, kInk,
             OnLoader([](UpdateDataParser& loader) { loader.DownloadConfirmationInputResult(false); }));
    manager.downloadConfirmationScreenGO = confirm;

    auto* restartScreen = Popup("RestartScreen", &canvas, content::InterfaceText("downloadCompletePopupTxt"));
    manager.downldCompleteRestartTxtGO = restartScreen->FindChild("Box/Text");
    ButtonIn(restartScreen->FindChild("Box"), "Restart", 250, 280, 400, Caption{"restartBtnTxt"}, kSky, restart);
    manager.restartScreen = restartScreen;

    auto* error = Popup("ServerError", &canvas, "");
    manager.serverErrorMsgTxt = error->FindChild("Box/Text/Message")->GetComponent<ui::Text>();
    auto* box = error->FindChild("Box");
    manager.closeServerErrorPopupBtn = &ButtonIn(box, "Close", 250, 280, 400, Caption{"closeBtnTxt"}, kInk, [managerRef] {
        if (managerRef) managerRef->HideServerErrorPopup();
    })->gameObject();
    manager.retryFromServerErrorPopupBtn = &ButtonIn(box, "Retry", 60, 280, 360, Caption{"retryBtnTxt"}, kGold, [checkRef] {
        if (checkRef) checkRef->RecallAutoUpdate();
    })->gameObject();
    manager.restartFromServerErrorPopupBtn = &ButtonIn(box, "Restart", 480, 280, 360, Caption{"restartBtnTxt"}, kSky, restart)->gameObject();
    manager.serverErrorMsgPopup = error;
}

void WireStartUpCheck(engine::GameObject& connectingCanvas, AutoUpdateFromApiCtrl& check) {
    engine::Ref<AutoUpdateFromApiCtrl> checkRef(&check);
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

void BuildSettingsMenuScreens(engine::GameObject& canvas, UpdateAPIManager& manager, AutoUpdateFromApiCtrl& check,
                              engine::GameObject& connectingCanvas) {
    BuildSubMenu(canvas, manager);
    BuildMenuPanel(canvas, manager);
    BuildEndScreens(canvas, manager, check);
    WireStartUpCheck(connectingCanvas, check);
}

}  // namespace scenes
