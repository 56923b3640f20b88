/*
 * Builds the registration canvas with its player form and players list, the popups around joining
 * a room, and the splash, then stores these views in the fields of the lobby, splash, client and
 * consent objects that drive them. Buttons carry a reference to their manager and check it at the
 * click, so a click after the manager is gone does nothing. Creation order matters among the
 * canvas's children, since a later sibling lies over an earlier one. The consent toggle set here
 * is also what the quiz's own form mirrors, so this has to run before BuildModeScreens.
 */
#include "scenes/RegistrationScreens.h"

#include "content/GDRPScreenCtrl.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "presentation/MissingInputHint.h"
#include "quiz/Timer.h"
#include "room/ClientManager.h"
#include "room/EmailCheck.h"
#include "room/GetDestroyed.h"
#include "room/Loading.h"
#include "room/LobbyManager.h"
#include "room/LoaderRotation.h"
#include "room/SplashLoader.h"
#include "presentation/UIAnimController.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

ui::InputField* Field(const std::string& name, engine::GameObject* parent, float y, const LabelText& hint,
                      ui::InputContentType type) {
    auto* field = AddInputField(*Box(name, parent, 90, y, 900, 120), hint, 44, type);
    // Same limit as the name and e-mail fields of the quiz's own form.
    field->characterLimit = 40;
    return field;
}

// The popup with an "OK" that closes it.
engine::GameObject* Closable(engine::GameObject* popup) {
    // Needs a popup with a child named "Box". The handler keeps a checked reference, so it
    // tolerates a popup that has been destroyed.
    ButtonIn(popup->FindChild("Box"), "Ok", 250, 280, 400, Caption{"okBtnTxt"}, kSky, [popupRef = engine::Ref<engine::GameObject>(popup)] {
        if (popupRef) popupRef->SetActive(false);
    });
    // Returns its argument so the call can wrap Popup(...) inside an assignment.
    return popup;
}

}  // namespace

// The managers must already exist and be configured: the splash delay is read here, and the
// client's Timer is looked up here. Neither is consulted again by this function later.
RegistrationScreens BuildRegistrationScreens(engine::GameObject& canvas, LobbyManager& lobby, GDRPScreenCtrl& consent,
                                             SplashLoader& splash, ClientManager& client) {
    RegistrationScreens s;
    engine::Ref<LobbyManager> lobbyRef(&lobby);
    engine::Ref<ClientManager> clientRef(&client);

    // FitPortraitScreens finds this canvas by its name and uses the result unchecked, so a rename
    // has to be made there too.
    s.registrationCanvas = Hidden(Fill("RegistrationCanvas", &canvas));
    // Besides colouring the canvas, the image is what makes FitColumns give it a backdrop on wide
    // screens.
    AddImage(*s.registrationCanvas, kNight);
    AddLabel(*Box("Title", s.registrationCanvas, 0, 160, 1080, 140), Caption{"gameTitleTxt"}, 96, kGold);
    // The mode choice, small in the top corner: the quiz's own registration form or the picture viewer.
    engine::Ref<SplashLoader> splashRef(&splash);
    auto* modes = Box("Modes", s.registrationCanvas, 600, 40, 450, 80);
    // The mode strings go unchanged to SelectMode, so they must match what it accepts. Two
    // 220-wide buttons at 0 and 230 leave a gap of 10 and fill the strip's 450.
    const struct {
        const char* name;
        Caption caption;
        const char* mode;
        float x;
    } choices[] = {{"Quiz", {"quizModeBtnTxt"}, "GameMode", 0}, {"Pictures", {"picturesModeBtnTxt"}, "ShowThreats", 230}};
    for (const auto& choice : choices) {
        const std::string mode = choice.mode;
        AddButton(*Box(choice.name, modes, choice.x, 0, 220, 80), kInk, choice.caption, 32, kWhite)
            ->onClick.Add([splashRef, mode] {
                if (splashRef) splashRef->SelectMode(mode);
            });
    }

    // The form appears once the room service is connected.
    auto* createJoin = Hidden(Fill("CreateJoinRoom", s.registrationCanvas));
    auto* form = Box("PlayerForm", createJoin, 0, 420, 1080, 760);
    lobby.regInputFieldHolder = form;
    lobby.playerNameInput = Field("Name", form, 0, Caption{"nameHintTxt"}, ui::InputContentType::Standard);
    lobby.emailInput = Field("Email", form, 160, Caption{"emailHintTxt"}, ui::InputContentType::EmailAddress);
    // The rows step by 160, but this one starts at 346 instead of 320: the e-mail field ends at
    // 280 and the error line below takes 290 to 326, which a field at 320 would overlap.
    lobby.divisionInput = Field("Division", form, 346, Caption{"divisionHintTxt"}, ui::InputContentType::Standard);
    // Passes on each change of the name; the e-mail and division fields get no such handler here.
    lobby.playerNameInput->onValueChanged.Add([lobbyRef](const std::string& value) {
        if (lobbyRef) lobbyRef->SetPlayerName(value);
    });
    // Between the e-mail field and the next, clear of both.
    auto* invalid = Hidden(Box("InvalidEmail", form, 90, 290, 900, 36));
    lobby.invalidTxt = AddLabel(*invalid, Caption{"invalidEmailTxt"}, 30, kAlert, ui::TextAnchor::MiddleLeft);

    // Its links sit under it, a clear gap above Play.
    auto* gdpr = Box("Consent", createJoin, 90, 1160, 900, 100);
    lobby.gdprHolder = gdpr;
    auto* toggle = AddToggle(*Box("Toggle", gdpr, 0, 10, 80, 80));
    AddLabel(*Box("Text", gdpr, 110, 0, 790, 100), Caption{"readPrivacyTxt"}, 38, kWhite,
             ui::TextAnchor::MiddleLeft);
    // BuildModeScreens links its own toggle to this one only if it is already set.
    consent.consentToggle = toggle;

    auto* submit = AddButton(*Box("Play", createJoin, 240, 1360, 600, 140), kGold, Caption{"playBtnTxt"}, 56, kInk);
    // Starts disabled; enabling it is left to the code that holds lobby.createRoomBtn.
    submit->interactable = false;
    lobby.createRoomBtn = submit;
    submit->onClick.Add([lobbyRef] {
        if (lobbyRef) lobbyRef->CreateNewRoom();
    });
    // A tap on Play before the form is complete says what is missing, under the button.
    auto* missing = submit->gameObject().AddComponent<MissingInputHint>();
    missing->submit = submit;
    // Starts empty and hidden, as the text depends on which requirement fails.
    missing->hint = AddLabel(*Hidden(Box("MissingInput", createJoin, 90, 1520, 900, 110)), "", 34, kGold);
    // Makes a check that reads the field when it is called, not when the list is built. A
    // destroyed field counts as not filled in.
    const auto filled = [](engine::Ref<ui::InputField> field) { return [field] { return field && !field->text().empty(); }; };
    // Pairs of a check and the caption key for its message, in the form's order from top to
    // bottom. The e-mail must be valid, not merely present, and consent is read from the current
    // GDRPScreenCtrl instance rather than from the toggle built above.
    missing->requirements = {
        {filled(lobby.playerNameInput), "needNameTxt"},
        {[email = lobby.emailInput] { return email && ValidateEmailAddress(email->text()); }, "needEmailTxt"},
        {filled(lobby.divisionInput), "needDivisionTxt"},
        {[] { return GDRPScreenCtrl::Instance && GDRPScreenCtrl::Instance->isGDRPSelected; }, "needConsentTxt"},
    };

    // Shares its top edge and area with the player form, so the two are to be shown in turn; both
    // start hidden.
    auto* players = Hidden(Box("PlayersList", s.registrationCanvas, 0, 420, 1080, 1300));
    lobby.playersListScreen = players;
    AddLabel(*Box("Title", players, 0, 0, 1080, 100), Caption{"playersInRoomTxt"}, 52, kWhite);
    // Two columns of names in a view of seven rows; a longer list scrolls under a drag.
    auto* view = Box("PlayersScroll", players, 90, 120, 900, 780);
    AddImage(*view, kInk, Artwork::RoundedPanel());
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    auto* grid = Box("Grid", view, 0, 0, 900, 0);
    auto* layout = grid->AddComponent<ui::GridLayoutGroup>();
    // Two columns fill the width exactly: 20 + 410 + 40 + 410 + 20 = 900. Seven rows need 20 + 7 ×
    // 90 + 6 × 15 + 20 = 760 of the view's 780, while an eighth makes 865 and has to scroll.
    layout->padding = {20, 20, 20, 20};
    layout->cellSize = {410, 90};
    layout->spacing = {40, 15};
    scroll->content = grid;
    lobby.playerNamesGridObj = grid;
    // The room's wait before the start, in whole seconds, as the client endpoint's countdown writes it.
    AddLabel(*Box("WaitCaption", players, 90, 920, 720, 70), Caption{"waitForPlayersTxt"}, 44, kWhite,
             ui::TextAnchor::MiddleLeft);
    // The timer is expected on the client's own object. Without one the seconds label is not
    // created and the caption stands alone.
    if (auto* countdown = client.GetComponent<Timer>())
        countdown->timerText = AddLabel(*Box("WaitSeconds", players, 820, 920, 170, 70), "", 44, kGold,
                                        ui::TextAnchor::MiddleRight);
    // Has the size of one grid cell, and hangs on the list rather than in the grid, so the
    // template itself takes up no cell.
    auto* nameBlock = Hidden(Box("NameBlock", players, 0, 0, 410, 90));
    auto* name = Label("Name", nameBlock, "", 44, kWhite);
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 24;
    name->resizeTextMaxSize = 44;
    name->horizontalOverflow = ui::HorizontalWrapMode::Overflow;  // a long name shrinks on one line
    lobby.nameBlockTemplate = nameBlock;
    auto* start = Hidden(Box("Start", players, 240, 1000, 600, 140));
    AddButton(*start, kGold, Caption{"startGameBtnTxt"}, 52, kInk)->onClick.Add([lobbyRef] {
        if (lobbyRef) lobbyRef->StartGamePlay();
    });
    // Appended to a list, unlike the views assigned to single fields, so building twice for the
    // same lobby would leave two entries.
    lobby.startGameBtn.emplace_back(start);
    ButtonIn(players, "Leave", 340, 1160, 400, Caption{"leaveBtnTxt"}, kRed, [lobbyRef] {
        if (lobbyRef) lobbyRef->LeaveRoomAndLobby_RedirectToRegistration();
    });

    // Given no image here, which keeps FitPortraitScreens from treating it as a separate view over
    // the lobby and turning it into a column of its own.
    lobby.createJoinRoomScreen = createJoin;
    // The child name "Box" matters beyond the lookups here: FitColumns uses it to recognise a
    // popup and enlarge its middle band in landscape.
    lobby.waitingForConnection = Popup("WaitingForConnection", &canvas, Caption{"connectingTxt"});
    lobby.noInternetPanel = Popup("NoInternet", &canvas, Caption{"noInternetTxt"});
    // Hiding the panel collapses its message (the box's first child); each showing pops it up again.
    lobby.noInternetPanel->FindChild("Box/Text")->AddComponent<UIAnimController>()->thisAnimStyle =
        UIAnimController::AnimationStyle::Popup;
    // Closes through the lobby instead of hiding the panel directly as Closable does, so the
    // lobby's own handling runs as well.
    ButtonIn(lobby.noInternetPanel->FindChild("Box"), "Ok", 250, 280, 400, Caption{"okBtnTxt"}, kSky, [lobbyRef] {
        if (lobbyRef) lobbyRef->ShowHideInternetConnectionCanvas(false);
    });
    // This popup and the next get no button here, so closing them is up to the code that holds the
    // lobby's fields.
    lobby.dataMissingAlert = Popup("DataMissing", &canvas, Caption{"dataMissingTxt"});
    lobby.errorRoomJoiningMsg = Popup("JoinFailed", &canvas, Caption{"joinFailedTxt"});
    lobby.warningForUsersFull = Closable(Popup("RoomFull", &canvas, Caption{"roomFullTxt"}));
    // Must be created before the connection-lost popup, which has to lie over it.
    auto* disconnected = Popup("Disconnected", &canvas, Caption{"disconnectedTxt"});
    ButtonIn(disconnected->FindChild("Box"), "Restart", 250, 280, 400, Caption{"restartBtnTxt"}, kSky, [lobbyRef] {
        if (lobbyRef) lobbyRef->RestartScene();
    });
    lobby.disconnectedPopup = disconnected;
    // Over the disconnect popup when the device was in a room; OK uncovers that popup's Restart.
    lobby.roomConnectionLostPopup = Closable(Popup("ConnectionLost", &canvas, Caption{"connectionLostTxt"}));

    auto* saved = Popup("SavedForm", &canvas, Caption{"savedFormTxt"});
    // The pair spans 60 to 420 and 480 to 840, centred on 450 like a single button at 250 to 650.
    ButtonIn(saved->FindChild("Box"), "Yes", 60, 280, 360, Caption{"yesBtnTxt"}, kSky, [lobbyRef] {
        if (lobbyRef) lobbyRef->UserRegistrationDataSelectionBtnClick(true);
    });
    ButtonIn(saved->FindChild("Box"), "No", 480, 280, 360, Caption{"newPlayerBtnTxt"}, kInk, [lobbyRef] {
        if (lobbyRef) lobbyRef->UserRegistrationDataSelectionBtnClick(false);
    });
    lobby.registrationDataFillPopup = saved;

    s.askStartGame = Popup("AskStartGame", &canvas, Caption{"askStartGameTxt"});
    // The flag answers whether to wait longer, so Start passes false and Wait passes true.
    ButtonIn(s.askStartGame->FindChild("Box"), "Start", 60, 280, 360, Caption{"startBtnTxt"}, kGold, [clientRef] {
        if (clientRef) clientRef->WaitMoreOnContinue(false);
    });
    ButtonIn(s.askStartGame->FindChild("Box"), "Wait", 480, 280, 360, Caption{"waitBtnTxt"}, kSky, [clientRef] {
        if (clientRef) clientRef->WaitMoreOnContinue(true);
    });
    // The client and the returned struct refer to the same popup object, not to two copies.
    client.askStartGameGO = s.askStartGame;
    client.registrationCanvasGO = s.registrationCanvas;

    s.connectingCanvas = Popup("Connecting", &canvas, Caption{"connectingToServerTxt"});
    auto* spinner = Centred("Spinner", s.connectingCanvas, 120, 120, 0, 300);
    AddImage(*spinner, kGold, Artwork::Tick());
    spinner->AddComponent<LoaderRotation>()->speed = 6;

    // Created last, so it covers the screens and popups above while it is shown. Its lifetime
    // below is worked out once from the splash delay: a delay of 3 gives 4, so changing the delay
    // afterwards does not move the removal.
    s.splashCanvas = Hidden(Fill("SplashCanvas", &canvas));
    AddImage(*s.splashCanvas, kNight);
    AddLabel(*Box("Title", s.splashCanvas, 0, 800, 1080, 200), Caption{"gameTitleTxt"}, 120, kGold);
    s.splashCanvas->AddComponent<Loading>();  // the branded splash
    // Once the registration view has taken over, the splash is not needed again in this scene.
    s.splashCanvas->AddComponent<GetDestroyed>()->lifetime = splash.splashActiveDelay + 1;
    AddLabel(*Box("Subtitle", s.splashCanvas, 0, 1000, 1080, 100), Caption{"gameSubtitleTxt"}, 44, kWhite);
    // The splash canvas is removed when its lifetime ends, so code that uses this field or the
    // returned one later must allow for that.
    splash.splashCanvas = s.splashCanvas;
    splash.registrationCanvas = s.registrationCanvas;
    return s;
}

}  // namespace scenes
