// The lobby's connection to the room service and its player form.
#include <utility>

#include "content/ContentServer.h"
#include "content/GDRPScreenCtrl.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/device/NetworkReachability.h"
#include "platform/engine/Input.h"
#include "platform/io/BuildSettings.h"
#include "platform/engine/Log.h"
#include "platform/ui/Focus.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/DeviceKey.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "quiz/GameUIMngr.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "quiz/SpecialClass.h"
#include "room/ClientManager.h"
#include "room/EmailCheck.h"
#include "room/LobbyManager.h"
#include "room/UserRegistrationData.h"

engine::Ref<LobbyManager> LobbyManager::Instance;

namespace {

// Preference keys. Changing either string loses sight of forms that players have already saved.
constexpr const char* kSavedForm = "SavedRegFillData";
// Set to 1 by the first saved form; while it reads 0, CheckIfCanLoadUserRegData makes no offer.
constexpr const char* kInitialData = "isInitialData";

}  // namespace

void LobbyManager::Awake() {
    // A second copy stops here and registers no named methods.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    // Names a method for calls by string; the InvokeRepeating in Start must use exactly this
    // spelling.
    Method("CheckForMasterClient", [this] { CheckForMasterClient(); });
    Method("ConnectVoiceServiceChat", [this] { ConnectVoiceServiceChat(); });
}

void LobbyManager::Start() {
    ListenToRoomEvents();
    // The first run comes after one second and then one every two seconds, so the start buttons
    // and the player list catch up with a change of master even if no event refreshes them.
    InvokeRepeating("CheckForMasterClient", 1, 2);
}

void LobbyManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Tab)) TabNavBtn();
    net::RoomClient& room = net::Room::Client();
    if (room.IsConnected()) connectedOnce = true;
    const bool gameStarted = ClientManager::Instance && ClientManager::Instance->m_IsGameStarted;
    // connectedOnce keeps the time before the first connection from counting as a loss.
    // m_ShowedIfDisconnected is shared with OnDisconnected: once either method has set it, this
    // branch stays shut and the popup is not reopened on every frame.
    if (connectedOnce && !room.IsConnected() && gameStarted && !m_ShowedIfDisconnected) {
        m_ShowedIfDisconnected = true;
        ui::SetActive(disconnectedPopup, true);
        if (room.InRoom()) room.LeaveRoom(true);
    }
}

void LobbyManager::FixedUpdate() {
    CheckForAPISubMenu();
    EnableSubmitButton();
}

// Runs on every physics step. When the sub menu is open and the player moves into a form field, it
// triggers the menu's own button handler. It does so only while connected and outside a room,
// which is when the form is in use.
void LobbyManager::CheckForAPISubMenu() {
    UpdateAPIManager* menu = UpdateAPIManager::Instance.get();
    net::RoomClient& room = net::Room::Client();
    if (!menu || menu->currentApiMenuState != UpdateAPIManager::APIMenuState::SubMenu) return;
    if (!room.IsConnected() || room.InRoom()) return;
    // A field not set in the scene counts as not focused.
    const auto focused = [](const engine::Ref<ui::InputField>& field) { return field && field->isFocused(); };
    if (focused(playerNameInput) || focused(emailInput) || focused(divisionInput)) menu->APISubMenuAnimateBtnClick();
}

void LobbyManager::TabNavBtn() {
    ui::FocusNext(playerNameInput, emailInput, divisionInput);
}

std::string LobbyManager::CreatedRoomNameForVoiceService() const {
    // The name "Quiz_Spring Sale_3" becomes "Quiz_SpringSale_3": the underscores between the parts
    // survive, the space does not.
    return SpecialClass::RemoveSpecialCharacters(m_CreatedRoomName);
}

// Applies the client settings and connects. CreateConnection repeats only the device key and the
// Connect call, so a change to the game id passed to Connect has to be made in both.
void LobbyManager::ConnectToMasterServer() {
    net::RoomClient& room = net::Room::Client();
    room.settings.enableLobbyStatistics = true;
    room.SetDeviceKey(net::StoredDeviceKey());
    room.Connect("quillora", gameVersion);
    room.settings.automaticallySyncScene = true;
    room.settings.keepAliveInBackgroundSeconds = 5;
}

// Only waits, looking every half second; it opens no connection itself. ConnectToMasterServer or
// CreateConnection has to have started one, or the loop goes on.
engine::Routine LobbyManager::ConnectToMasterIfNotConnected() {
    while (!net::Room::Client().IsConnected()) {
        engine::Log::Info("Room service not connected yet");
        co_await engine::WaitForSeconds(0.5);
    }
}

void LobbyManager::CreateConnection() {
    // OnConnectedToMaster and OnDisconnected are the two handlers that take this panel down again.
    ui::SetActive(waitingForConnection, true);
    net::RoomClient& room = net::Room::Client();
    if (room.IsConnected()) return;
    room.SetDeviceKey(net::StoredDeviceKey());
    room.Connect("quillora", gameVersion);
}

void LobbyManager::OnConnectedToMaster() {
    ui::SetActive(waitingForConnection, false);
    ui::SetActive(createJoinRoomScreen, true);
    net::RoomClient& room = net::Room::Client();
    // A lobby still held from before is left first, so the join begins outside any lobby.
    if (room.InLobby()) room.LeaveLobby();
    room.JoinLobby();
}

void LobbyManager::OnDisconnected(net::DisconnectCause cause) {
    ui::SetActive(waitingForConnection, false);
    ui::SetActive(disconnectedPopup, true);
    engine::Log::Warning("Disconnected from the room service: ", net::ToString(cause));
    // Tells Update that the loss has been reported, so it does not open the popup a second time.
    m_ShowedIfDisconnected = true;
    net::Room::Client().LeaveRoom(true);
    // The player was in a room: say so over the disconnect popup, unless this device left the service itself.
    if (std::exchange(inRoomSinceJoin, false) && cause != net::DisconnectCause::ByClient) ShowRoomConnectionLostPopup();
}

// Called on every physics step, so a value written to `interactable` elsewhere lasts only until
// the next step. regBtnPressed keeps the button off from a submit until ShowRegistrationView
// clears it.
void LobbyManager::EnableSubmitButton() {
    if (!createRoomBtn) return;
    const bool consent = GDRPScreenCtrl::Instance && GDRPScreenCtrl::Instance->isGDRPSelected;
    // HasAllInputFields stands first because it also shows or hides the invalid-address text;
    // behind a false consent, && would skip it and the text would not follow the typing.
    createRoomBtn->interactable = HasAllInputFields() && !regBtnPressed && consent;
}

bool LobbyManager::HasAllInputFields() {
    if (!emailInput || emailInput->text().empty()) return false;
    const bool valid = ValidateEmailAddress(emailInput->text());
    // Touches the object only when its state is wrong: shown for a valid address or hidden for an
    // invalid one. This check runs on every physics step.
    if (invalidTxt && invalidTxt->gameObject().activeSelf() == valid) invalidTxt->gameObject().SetActive(!valid);
    if (!valid) return false;
    return playerNameInput && !playerNameInput->text().empty() && divisionInput && !divisionInput->text().empty();
}

// The submit. Both refusals return before regBtnPressed is set, so the player can press again.
// After that the order matters: the form values are copied first, the nick name is built from
// them, and SubmitPlayerData and SaveNewUserData read the results before a room is chosen.
void LobbyManager::CreateNewRoom() {
    // The embedded room service needs no network; a room server does.
    if (const std::string server = io::BuildSettings::Get("room.server");
        !server.empty() && device::NetworkReachability::Of(server) == device::Reachability::NotReachable) {
        engine::Log::Info("Check Your Internet Connection");
        ShowHideInternetConnectionCanvas(true);
        return;
    }
    if (UpdateDataParser::Instance && UpdateDataParser::Instance->needToCheckAPIData) {
        engine::Log::Info("Playable Data missing Alert!");
        ui::SetActive(dataMissingAlert, true);
        StartCoroutine(HideDataMissingAlertLater());
        return;
    }
    regBtnPressed = true;
    m_PlayerName = playerNameInput ? playerNameInput->text() : "";
    m_PlayerEmail = emailInput ? emailInput->text() : "";
    m_PlayerDivision = divisionInput ? divisionInput->text() : "";
    m_PlayerAge = "0";
    net::RoomClient& room = net::Room::Client();
    // The user id tells apart players who typed the same name: "Ann" with id 77 becomes "Ann_77".
    // The player list cuts the nick name at the first '_' and shows "Ann".
    room.SetNickName(m_PlayerName + "_" + room.UserId());
    if (GameUIMngr::Instance) GameUIMngr::Instance->SetUserName(m_PlayerName);
    SubmitPlayerData();
    SaveNewUserData();
    CheckToCreateOrJoinRoom();
}

engine::Routine LobbyManager::HideDataMissingAlertLater() {
    co_await engine::WaitForSeconds(2);
    ui::SetActive(dataMissingAlert, false);
}

void LobbyManager::SubmitPlayerData() {
    auto user = std::make_shared<User>();
    user->username = m_PlayerName;
    // Needs the nick name already set by CreateNewRoom; an earlier call would record the previous
    // one.
    user->userInternalName = net::Room::Client().NickName();
    user->userEmail = m_PlayerEmail;
    user->userAge = 0;
    if (QuizMngr::Instance) {
        QuizMngr::Instance->userDetailsRef = user;
        QuizMngr::Instance->SetCatgrySavingDataList();
    }
    // User::UpdateData leaves this field out, so a record applied later does not change it.
    user->division = m_PlayerDivision;
    rx::MessageBroker::Default().Publish(RXMsg::Create(this, MSG_ID::CC_ADD_NEW_USER, user));
}

// Takes the division from m_PlayerDivision, not from the input, so CreateNewRoom must have copied
// the form before this runs. Each submit overwrites the form saved before.
void LobbyManager::SaveNewUserData() {
    UserRegistrationData form;
    form.userName = playerNameInput ? playerNameInput->text() : "";
    form.userEmail = emailInput ? emailInput->text() : "";
    form.userDivision = m_PlayerDivision;
    io::Prefs::SetString(kSavedForm, io::ToJson(form, false));
    if (io::Prefs::GetInt(kInitialData) == 0) io::Prefs::SetInt(kInitialData, 1);
}

void LobbyManager::CheckIfCanLoadUserRegData() {
    // Without a content server the built-in content is the playable campaign; with one, the held document must
    // list a campaign.
    const auto& document = UpdateDataParser::Instance ? UpdateDataParser::Instance->campaignsUpdateDataObj() : nullptr;
    // With a content server, a document that has not arrived counts the same as one without
    // campaigns: no offer is made.
    const bool playable = !content::HasContentServer() || (document && !document->campaigns.empty());
    // A player who submitted already (quicker than the offer) is past the form: the offer would cover the room.
    const bool offer =
        io::Prefs::GetInt(kInitialData) != 0 && playable && io::Prefs::HasKey(kSavedForm) && !regBtnPressed;
    // Also called with false, which takes down an offer that is already open.
    ShowHideRegFillDataPopup(offer);
}

void LobbyManager::ShowHideRegFillDataPopup(bool activeStatus) { ui::SetActive(registrationDataFillPopup, activeStatus); }

// The answer to the offer to reuse the saved form. False leaves the inputs as they are, and so
// does a saved form that cannot be parsed, since the fields are written only after a successful
// read.
void LobbyManager::UserRegistrationDataSelectionBtnClick(bool isExistingUser) {
    ShowHideRegFillDataPopup(false);
    if (!isExistingUser) return;
    UserRegistrationData form;
    if (const auto result = io::FromJson(io::Prefs::GetString(kSavedForm), form); !result) {
        engine::Log::Warning("Saved player form unreadable, ignored: ", result.error);
        return;
    }
    // A value absent from the saved form empties its input instead of leaving the old text.
    if (playerNameInput) playerNameInput->SetText(form.userName.value_or(""));
    if (emailInput) emailInput->SetText(form.userEmail.value_or(""));
    if (divisionInput) divisionInput->SetText(form.userDivision.value_or(""));
    if (gdprHolder)
        if (auto* consent = gdprHolder->GetComponentInChildren<ui::Toggle>(true)) consent->SetIsOn(true);
}

// Sets the bare name as nick name. CreateNewRoom later replaces it with the name, '_' and the user
// id.
void LobbyManager::SetPlayerName(const std::string& value) {
    m_PlayerName = value;
    engine::Log::Info("Current name value ", value);
    net::Room::Client().SetNickName(value);
}

void LobbyManager::ShowHideInternetConnectionCanvas(bool activeStatus) {
    if (!noInternetPanel) return;
    // Before the panel is hidden, the first child of its first child is shrunk to nothing, so the
    // next showing begins with that part at scale zero. A panel without those children is simply
    // hidden.
    if (!activeStatus)
        if (auto* inner = noInternetPanel->GetChild(0))
            if (auto* first = inner->GetChild(0)) first->rect.localScale = {0, 0, 0};
    noInternetPanel->SetActive(activeStatus);
}
