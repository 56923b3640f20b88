#pragma once
// The lobby: connection to the room service, the player form with its checks and saved form, and
// the room matching, creation and membership that follow a submit.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/net/room/RoomTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "room/DistributionModel.h"

class LobbyManager : public engine::Component {
public:
    // Test it before use, as ClientManager does; it is empty when no lobby has claimed it.
    static engine::Ref<LobbyManager> Instance;  // a second copy removes only itself

    // Settings.
    std::string gameNameForAPIServer = "Corvask 10";
    // NameOf turns this into "B2B" or "B2C", and campaigns are compared by that text, so the
    // spelling matters and not the enum's number.
    DistributionModel distributionModel = DistributionModel::B2B;
    std::string gameNameForRoom;
    int maxAllowedPlayers = 50;

    // Scene data.
    engine::Ref<ui::InputField> playerNameInput, emailInput, divisionInput;
    engine::Ref<ui::Button> createRoomBtn;
    engine::Ref<ui::Text> invalidTxt;
    engine::Ref<engine::GameObject> gdprHolder, regInputFieldHolder, apiUpdateBtn;
    engine::Ref<engine::GameObject> waitingForConnection, createJoinRoomScreen, playersListScreen, noInternetPanel,
        dataMissingAlert, disconnectedPopup, registrationDataFillPopup;
    // A list in spite of the singular name, so a change to the start button has to reach every
    // entry.
    std::vector<engine::Ref<engine::GameObject>> startGameBtn;
    engine::Ref<engine::GameObject> playerNamesGridObj, nameBlockTemplate;
    engine::Ref<engine::GameObject> errorRoomJoiningMsg, warningForUsersFull, roomConnectionLostPopup;
    // Voice chat: its menu, shown when this device creates a room, and the headset note.
    engine::Ref<engine::GameObject> voiceTextChatGO, headsetExperienceNotePopupGO;

    bool regBtnPressed = false;
    std::vector<net::RoomListing> currentRoomsList;

    LobbyManager() = default;
    LobbyManager(const LobbyManager&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    const std::string& PlayerName() const { return m_PlayerName; }
    const std::string& PlayerEmail() const { return m_PlayerEmail; }
    const std::string& PlayerAge() const { return m_PlayerAge; }
    const std::string& PlayerDivision() const { return m_PlayerDivision; }
    const std::string& CreatedRoomName() const { return m_CreatedRoomName; }
    // The room's name as the master told it, also the room's text-chat channel.
    void UpdateChannelName(const std::string& cName) { m_CreatedRoomName = cName; }
    std::string CreatedRoomNameForVoiceService() const;
    bool IsHostClient() const { return m_IsHostClient; }

    // Connection and form.
    void ConnectToMasterServer();
    engine::Routine ConnectToMasterIfNotConnected();
    void CreateConnection();
    void ShowHideInternetConnectionCanvas(bool activeStatus);
    void ShowHideRegFillDataPopup(bool activeStatus);
    void CheckIfCanLoadUserRegData();
    void UserRegistrationDataSelectionBtnClick(bool isExistingUser);
    void SetPlayerName(const std::string& value);
    // Not const, unlike CheckCurrentRoomCampaign, so do not count on it being a pure query.
    bool HasAllInputFields();
    void CreateNewRoom();

    // Rooms.
    void CheckToCreateOrJoinRoom();
    bool CheckCurrentRoomCampaign(const net::RoomListing& room) const;
    void CreateRoom();
    // One letter away from CreatedRoomName: this one returns a new string by value and is not
    // const.
    std::string CreateRoomName();
    void CheckForMasterClient();
    void UpdateListOfPlayers();
    // WaitMoreOnContinue(false) calls this and then hides the start prompt itself.
    void StartGamePlay();
    void ShowRegistrationView();
    void HideOtherMsgs();
    void ShowMusicButton(bool shown);
    void LeaveRoomLobby();
    void LeaveRoomAndLobby_RedirectToRegistration();
    void ShowRoomConnectionLostPopup();
    void RestartScene();
    // The flag is passed by value, which suits a coroutine: a reference could dangle once the
    // caller has returned.
    engine::Routine DisconnectAndLoad(bool isQuitting);

    // Voice chat of the room.
    void ConnectVoiceServiceChat();
    void DisconnectVoiceServiceChat();
    void CheckActiveVoiceServiceOnRegistrationForDisabling();
    void ShowHideExperiencePopup(bool activeStatus);

private:
    void TabNavBtn();
    void CheckForAPISubMenu();
    void EnableSubmitButton();
    void SubmitPlayerData();
    void SaveNewUserData();
    void CheckForStartBtnActivate();
    engine::Routine ShowJoiningRoomFailed();
    engine::Routine HideDataMissingAlertLater();
    void OnConnectedToMaster();
    void OnCreatedRoom();
    void OnJoinedRoom();
    void OnMasterSwitched(const net::Player& master);
    void OnDisconnected(net::DisconnectCause cause);
    void ListenToRoomEvents();

    std::string gameVersion = "1";
    std::string m_PlayerName, m_PlayerEmail, m_PlayerAge, m_PlayerDivision, m_CreatedRoomName;
    bool connectedOnce = false;
    bool m_ShowedIfDisconnected = false;
    bool m_IsHostClient = false;
    bool inRoomSinceJoin = false;  // joined a room and not left it: a disconnect then loses the room
    // Starts true, where the three flags above start false; a reset of all four has to keep that
    // difference.
    bool quitOnce = true;
};
