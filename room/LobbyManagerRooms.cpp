// The lobby's room half: matching, creating and joining rooms, the player list, the start buttons
// and leaving.
#include <charconv>
#include <limits>

#include "chat/ChatManager.h"
#include "chat/VoiceServiceManager.h"
#include "content/ContentSelection.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/ui/Focus.h"
#include "platform/engine/MainLoop.h"
#include "platform/net/voice/NetworkManager.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/ScrollRect.h"
#include "quiz/RXMsg.h"
#include "presentation/SFXManager.h"
#include "room/ClientManager.h"
#include "room/LobbyManager.h"
#include "room/ServerManager.h"

namespace {

// Strips blanks, tabs and line ends at both ends and leaves inner ones alone; text of nothing else
// gives "". CreateRoomName and CheckCurrentRoomCampaign both use it, so a stray blank in a setting
// cannot make a room's name differ from the prefix it is matched against.
std::string Trimmed(const std::string& text) {
    const size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string::npos) return "";
    return text.substr(from, text.find_last_not_of(" \t\r\n") - from + 1);
}

// The decimal number after a room name's last '_', when it is one that fits.
std::optional<int> RoomNumber(const std::string& name) {
    // "Quiz_Spring_12" gives 12. "Quiz" has no underscore and "Quiz_" has nothing behind it, so
    // both give no number.
    const size_t underscore = name.rfind('_');
    if (underscore == std::string::npos || underscore + 1 == name.size()) return std::nullopt;
    const char* begin = name.data() + underscore + 1;
    const char* end = name.data() + name.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole tail has to be digits: "12x" stops before the end, "-3" is negative, and
    // 99999999999 does not fit an int. All three give no number.
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

// "Ann_77" gives "Ann". Without a '_' find returns npos, and substr then keeps the whole name.
std::string ShownName(const std::string& nickName) { return nickName.substr(0, nickName.find('_')); }

// The room's text chat, when the scene has one: the open-chat button and the connection.
bool StartTextChat() {
    // A scene without text chat counts as success, so OnJoinedRoom still goes on to ask for the
    // room's name. Only an exception gives false.
    if (!ChatManager::Instance) return true;
    try {
        ChatManager::Instance->CanChatWithPlayers();
        ChatManager::Instance->GetConnected();
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error("Error in ChatManager.Instance.GetConnected(): ", error.what());
        return false;
    }
}

}  // namespace

// Called once from Start. From here on room events drive the lobby: CreateRoom and
// CheckToCreateOrJoinRoom only send a request, and the screens change when the matching event
// arrives.
void LobbyManager::ListenToRoomEvents() {
    net::RoomEvents& events = net::Room::Client().events;
    events.connectedToMaster.Listen(*this, [this] { OnConnectedToMaster(); });
    // Each update replaces the whole list, which both the matching and the numbering of new rooms
    // read.
    events.roomListUpdate.Listen(*this, [this](const std::vector<net::RoomListing>& rooms) { currentRoomsList = rooms; });
    events.createdRoom.Listen(*this, [this] { OnCreatedRoom(); });
    events.joinedRoom.Listen(*this, [this] { OnJoinedRoom(); });
    events.playerEntered.Listen(*this, [this](const net::Player&) { UpdateListOfPlayers(); });
    events.joinRoomFailed.Listen(*this, [this](net::FailureCode, const std::string& message) {
        engine::Log::Warning("Joining the room failed: ", message);
        StartCoroutine(ShowJoiningRoomFailed());
    });
    events.createRoomFailed.Listen(*this, [this](net::FailureCode, const std::string& message) {
        engine::Log::Warning("Creating the room failed: ", message);
        StartCoroutine(ShowJoiningRoomFailed());
    });
    events.masterSwitched.Listen(*this, [this](const net::Player& master) { OnMasterSwitched(master); });
    events.leftRoom.Listen(*this, [this] {
        // Once the room has been left, a later disconnect no longer counts as losing it.
        inRoomSinceJoin = false;
        engine::Log::Info("Left the room");
    });
    events.disconnected.Listen(*this, [this](net::DisconnectCause cause) { OnDisconnected(cause); });
}

bool LobbyManager::CheckCurrentRoomCampaign(const net::RoomListing& room) const {
    // Only rooms named exactly for this game and campaign match, so a campaign whose name holds
    // another's never shares its rooms (and its question list).
    const std::string prefix = Trimmed(gameNameForRoom) + "_" + Trimmed(content::SelectedCampaign()) + "_";
    // For game "Quiz" and campaign "Spring" the prefix is "Quiz_Spring_". "Quiz_Spring_3" matches.
    // "Quiz_Spring_Sale_3" also begins with the prefix and ends in a number, but the further '_'
    // behind the prefix rules it out.
    return room.name.size() > prefix.size() && room.name.compare(0, prefix.size(), prefix) == 0 &&
           RoomNumber(room.name) && room.name.find('_', prefix.size()) == std::string::npos;
}

// Takes the first listed room that matches the campaign, is open and visible, and has space. When
// JoinRoom returns false the next candidate is tried, and when none is left a new room is created.
// A join that fails later comes back as joinRoomFailed and leads to the form again.
void LobbyManager::CheckToCreateOrJoinRoom() {
    engine::Log::Info("Rooms listed: ", currentRoomsList.size());
    if (currentRoomsList.empty()) {
        CreateRoom();
        return;
    }
    net::RoomClient& room = net::Room::Client();
    for (const auto& candidate : currentRoomsList) {
        if (!CheckCurrentRoomCampaign(candidate)) continue;
        // A capacity of 0 is treated as no space, not as unlimited.
        const bool space = candidate.capacity > 0 && candidate.playerCount < candidate.capacity;
        if (!candidate.open || !candidate.visible || !space) continue;
        engine::Log::Info(" CheckToCreateOrJoinRoom Joining an existing room");
        if (room.JoinRoom(candidate.name)) {
            m_CreatedRoomName = candidate.name;
            return;
        }
    }
    engine::Log::Info(" CheckToCreateOrJoinRoom creating another new room for same game");
    CreateRoom();
}

// Picks one more than the highest number among all listed rooms, whatever their game or campaign:
// with rooms ending in _4 and _7 the new one ends in _8, and with no numbered room it ends in _1.
// The largest int is skipped because adding one to it would overflow. The name is stored before
// the room exists.
std::string LobbyManager::CreateRoomName() {
    int next = 1;
    for (const auto& room : currentRoomsList)
        if (const auto number = RoomNumber(room.name); number && *number < std::numeric_limits<int>::max())
            next = std::max(next, *number + 1);
    m_CreatedRoomName = Trimmed(gameNameForRoom) + "_" + Trimmed(content::SelectedCampaign()) + "_" + std::to_string(next);
    return m_CreatedRoomName;
}

void LobbyManager::CreateRoom() {
    net::RoomOptions options;
    options.visible = true;
    if (maxAllowedPlayers < 1 || maxAllowedPlayers > 255)
        engine::Log::Warning("Room capacity ", maxAllowedPlayers, " is outside 1..255; clamped");
    options.SetMaxPlayers(maxAllowedPlayers);
    const std::string name = CreateRoomName();
    engine::Log::Info("Created New Room : ", name);
    // Two devices holding the same list work out the same name; joining or creating lets the later
    // one enter the room instead of failing on a name already taken. False means the request was
    // not sent, so the failure is shown here without waiting for an event.
    if (!net::Room::Client().JoinOrCreateRoom(name, options)) {
        engine::Log::Warning("Nameserver not found");
        StartCoroutine(ShowJoiningRoomFailed());
    }
}

void LobbyManager::OnCreatedRoom() {
    net::RoomClient& room = net::Room::Client();
    engine::Log::Info("created room ", m_CreatedRoomName);
    // -1 stands for a scene without an UpdateAPIManager. CheckCurrentRoomCampaign does not read
    // this property; it matches rooms by name alone.
    room.SetCustomProperties({{"campaign", UpdateAPIManager::Instance ? UpdateAPIManager::Instance->campaignID : -1}});
    ShowMusicButton(true);
    room.SetPropertiesListedInLobby({"campaign"});
    ui::SetActive(playersListScreen, true);
    ui::SetActive(apiUpdateBtn, false);
    // Marks the device that created the room. OnMasterSwitched does not pass this on, so it is not
    // a test for the current master.
    m_IsHostClient = true;
    ui::SetActive(regInputFieldHolder, false);
    ui::SetActive(gdprHolder, false);
    if (createRoomBtn) createRoomBtn->gameObject().SetActive(false);
    // The creator starts the wait itself; a player who joins asks the master for the time left in
    // OnJoinedRoom.
    if (ClientManager::Instance) ClientManager::Instance->StartTimerOnClient(ClientManager::Instance->playersWaitTimeInRoom);
    ui::SetActive(voiceTextChatGO, true);
    StartTextChat();
}

void LobbyManager::OnJoinedRoom() {
    // From here until leftRoom, a disconnect also raises the connection-lost popup.
    inRoomSinceJoin = true;
    ui::SetActive(playersListScreen, true);
    UpdateListOfPlayers();
    ShowMusicButton(true);
    if (ClientManager::Instance) ClientManager::Instance->AskMasterClientTimerStatus();
    ui::SetActive(regInputFieldHolder, false);
    ui::SetActive(gdprHolder, false);
    if (createRoomBtn) createRoomBtn->gameObject().SetActive(false);
    ui::SetActive(apiUpdateBtn, false);
    // A login of an earlier room ends here; its state follows the session.
    if (VoiceServiceManager::HasInstance()) VoiceServiceManager::Instance().ResetLoginState();
    // Has to follow the reset above, which would otherwise wipe the state of the login that begins
    // here.
    ConnectVoiceServiceChat();
    if (!StartTextChat()) return;
    // The answer arrives in ClientManager's ReceiveRoomName handler, which passes the name to the
    // text chat and to m_CreatedRoomName.
    if (ClientManager::Instance) ClientManager::Instance->AskMasterClientToGiveRoomName();
}

// Shared by failed joins and failed creations. The message stays for two seconds, then the form
// comes back with its inputs as the player left them.
engine::Routine LobbyManager::ShowJoiningRoomFailed() {
    HideOtherMsgs();
    ui::SetActive(errorRoomJoiningMsg, true);
    co_await engine::WaitForSeconds(2);
    ui::SetActive(errorRoomJoiningMsg, false);
    ShowRegistrationView();
    if (createRoomBtn) createRoomBtn->interactable = true;
}

void LobbyManager::ShowMusicButton(bool shown) {
    if (SFXManager::Instance) SFXManager::Instance->ActivateMusicBtn(shown);
}

void LobbyManager::HideOtherMsgs() {
    ui::SetActive(warningForUsersFull, false);
    ui::SetActive(errorRoomJoiningMsg, false);
}

void LobbyManager::ShowRegistrationView() {
    // Without this the submit button would stay disabled, because EnableSubmitButton requires the
    // flag to be down.
    regBtnPressed = false;
    ui::SetActive(playersListScreen, false);
    ui::SetActive(regInputFieldHolder, true);
    ui::SetActive(gdprHolder, true);
    if (createRoomBtn) createRoomBtn->gameObject().SetActive(true);
    ui::SetActive(apiUpdateBtn, true);
}

// Runs on the timer set in Start. It decides who sees the start buttons; whether they can be
// pressed is settled in CheckForStartBtnActivate, reached through UpdateListOfPlayers.
void LobbyManager::CheckForMasterClient() {
    const bool master = net::Room::Client().IsMasterClient();
    for (auto& button : startGameBtn) ui::SetActive(button, master);
    UpdateListOfPlayers();
}

// Matches the rows in the grid to the room's players, reusing existing rows and adding or removing
// only at the end. Labels and InGamePlayersList are rewritten on every call, so row i, entry i and
// player i belong together. Without a grid or a row template nothing is updated, the start buttons
// included.
void LobbyManager::UpdateListOfPlayers() {
    engine::GameObject* grid = playerNamesGridObj.get();
    if (!grid || !nameBlockTemplate) return;
    const auto& players = net::Room::Client().Players();
    std::vector<engine::GameObject*> blocks;
    // A row already destroyed can still be among the children; counting it would leave the list
    // one row short.
    for (const auto& child : grid->children())
        if (!child->IsDestroyed()) blocks.push_back(child.get());
    // Compares counts only. The method also runs every two seconds, and without this test each run
    // would write the log line and throw the player's scrolling back to the top.
    const bool changed = blocks.size() != players.size();
    while (blocks.size() < players.size()) {
        engine::GameObject* block = engine::Instantiate(*nameBlockTemplate, grid);
        // With three rows and five players, this adds "Player4" and "Player5".
        block->name = "Player" + std::to_string(blocks.size() + 1);  // rows are found by their place
        block->SetActive(true);
        block->rect.localScale = {1, 1, 1};
        blocks.push_back(block);
    }
    while (blocks.size() > players.size()) {
        engine::Destroy(blocks.back());
        blocks.pop_back();
    }
    if (changed) {
        const net::Player* master = net::Room::Client().MasterClient();
        std::string names;
        for (const auto& p : players) names += (names.empty() ? "" : ",") + p.nickName.substr(0, p.nickName.find('_'));
        engine::Log::Info("Players in room ", m_CreatedRoomName, ": ", names, " master ",
                          master ? ShownName(master->nickName) : std::string("none"));
    }
    // The scroll view holding the grid sizes it to its rows; a changed list shows from the top.
    if (changed && grid->activeInHierarchy() && grid->parent())
        if (auto* scroll = grid->parent()->GetComponent<ui::ScrollRect>()) scroll->SetNormalizedPosition({0, 1});
    if (ClientManager::Instance) ClientManager::Instance->InGamePlayersList.clear();
    for (size_t i = 0; i < players.size(); ++i) {
        // The template's first child has to carry the Text; a row without one stays unlabelled.
        if (engine::GameObject* label = blocks[i]->GetChild(0))
            if (auto* text = label->GetComponent<ui::Text>()) text->text = ShownName(players[i].nickName);
        if (ClientManager::Instance) ClientManager::Instance->InGamePlayersList.push_back(players[i].nickName);
    }
    CheckForStartBtnActivate();
}

// Outside a room the buttons are off, and the master's are on. Other members' buttons keep their
// value, since CheckForMasterClient hides them anyway.
void LobbyManager::CheckForStartBtnActivate() {
    net::RoomClient& room = net::Room::Client();
    const bool inRoom = room.IsConnected() && room.InRoom();
    for (auto& object : startGameBtn) {
        auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
        if (!button) continue;
        if (!inRoom)
            button->interactable = false;
        else if (room.IsMasterClient())
            button->interactable = true;
    }
}

void LobbyManager::StartGamePlay() {
    // Closes the room before the start is announced, so CheckToCreateOrJoinRoom on other devices
    // passes over it.
    net::Room::Client().SetRoomOpen(false);
    // ClientManager receives this message and forwards it to the master as
    // ReceiveMainGameLoadFromClient; the game's own screens are not touched here.
    rx::MessageBroker::Default().Publish(RXMsg::Create(MSG_ID::CC_LOAD_MAIN_GAME, std::nullopt));
    for (auto& object : startGameBtn)
        if (auto* button = object ? object->GetComponent<ui::Button>() : nullptr) button->interactable = false;
}

// Covers a master who leaves between loading the game and sending the question order. The device
// whose nick name is the new master's runs StartGame again if it is still waiting for the order;
// the other devices only log the change.
void LobbyManager::OnMasterSwitched(const net::Player& master) {
    engine::Log::Info("Master switched to ", master.nickName);
    const bool waiting = ClientManager::Instance && ClientManager::Instance->waitingForQuestionsList;
    if (master.nickName == net::Room::Client().NickName() && waiting && ServerManager::Instance)
        ServerManager::Instance->StartCoroutine(ServerManager::Instance->StartGame());
}

// Leaves one thing per call: the room if the client is in one, otherwise the lobby.
void LobbyManager::LeaveRoomLobby() {
    net::RoomClient& room = net::Room::Client();
    if (room.InRoom())
        room.LeaveRoom(true);
    else if (room.InLobby())
        room.LeaveLobby();
}

void LobbyManager::LeaveRoomAndLobby_RedirectToRegistration() {
    DisconnectVoiceServiceChat();
    LeaveRoomLobby();
    net::RoomClient& room = net::Room::Client();
    // While the client still reports a room or a lobby, the text chat stays connected and the form
    // is not shown.
    if (room.InRoom() || room.InLobby()) return;
    if (ChatManager::Instance) ChatManager::Instance->DisconnectChat();
    ShowRegistrationView();
    ShowMusicButton(false);
}

void LobbyManager::ShowRoomConnectionLostPopup() { ui::SetActive(roomConnectionLostPopup, true); }

void LobbyManager::RestartScene() {
    // Lets one restart through; a second press during the wait would run the shutdown and the
    // scene load twice.
    if (!quitOnce) return;
    quitOnce = false;
    StartCoroutine(DisconnectAndLoad(false));
}

// Shuts down voice first, then leaves the room, then disconnects the text chat, and only then
// quits or loads the active scene again.
engine::Routine LobbyManager::DisconnectAndLoad(bool isQuitting) {
    if (VoiceServiceManager::HasInstance()) VoiceServiceManager::Instance().UninitializeVoiceServiceClient();
    net::NetworkManager::DestroyVoiceServiceInstance();
    LeaveRoomLobby();
    // Leaving may take several frames; loading earlier would start the new scene with the client
    // still in the old room.
    co_await engine::WaitWhile([] { return net::Room::Client().InRoom(); });
    if (ChatManager::Instance) ChatManager::Instance->DisconnectChat();
    if (isQuitting) {
        engine::MainLoop::Current().Quit();
        co_return;
    }
    auto& scenes = engine::MainLoop::Current().scenes();
    scenes.LoadSceneAsync(scenes.activeScene().name());
}
