// The lobby's room half: room names and numbers, which listed rooms match and are joined, and the
// player list.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/net/room/RoomCore.h"
#include "room/ClientManager.h"
#include "room/LobbyManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

// Checks how the lobby names, matches and picks rooms from currentRoomsList. The tests fill that
// list by hand with listings whose defaults describe a room that can be joined, so a case spells
// out just the value it is about. Tests that enter a room use an EmbeddedRoomClient on an
// in-process RoomCore: they connect, advance time so the per-frame poll carries the request out,
// and then act. The game is Game and the campaign Quiz throughout.
net::RoomListing Listed(std::string name, int players = 1, int capacity = 50, bool open = true, bool visible = true) {
    net::RoomListing room;
    room.name = std::move(name);
    room.playerCount = players;
    room.capacity = capacity;
    room.open = open;
    room.visible = visible;
    return room;
}

class LobbyRooms : public testsupport::EngineFixture {
protected:
    LobbyRooms() : client(core) {
        net::Room::SetClient(&client);
        net::Room::PollEachFrame(loop);
        io::Prefs::SetString("SelectedCampaignPrefs", "Quiz");
        auto* managers = engine::GameObject::Create("Managers");
        lobby = managers->AddComponent<LobbyManager>();
        // The blanks around the name are deliberate: the expected room names start with Game_, so
        // the lobby has to trim them.
        lobby->gameNameForRoom = " Game ";
    }
    ~LobbyRooms() override {
        // The scenes go first, while net::Room still has a client for components that use it as
        // they are torn down. The pointer is cleared next, before the client member is destroyed.
        loop.scenes().UnloadAll();
        net::Room::SetClient(nullptr);
    }
    io::TempDataFolder data;
    net::RoomCore core;
    net::EmbeddedRoomClient client;
    LobbyManager* lobby = nullptr;
};

// The next number is the largest one listed plus one, whatever game or campaign it belongs to:
// Other_Thing_4 leads to 5. Names without a number, with a stray letter or with a number too large
// are passed over, and -3 still leads to 1.
TEST_F(LobbyRooms, RoomNumbersFollowTheLargestListedNumber) {
    struct Case {
        std::vector<std::string> listed;
        std::string expected;
    } cases[] = {
        {{}, "Game_Quiz_1"},
        {{"Game_Quiz_1", "Other_Thing_4"}, "Game_Quiz_5"},
        {{"Game_Quiz_2", "lobby", "Game_Quiz_x7", "Game_Quiz_99999999999999", "Game_Quiz_"}, "Game_Quiz_3"},
        {{"Game_Quiz_-3"}, "Game_Quiz_1"},
    };
    for (const auto& c : cases) {
        lobby->currentRoomsList.clear();
        for (const auto& name : c.listed) lobby->currentRoomsList.push_back(Listed(name));
        EXPECT_EQ(lobby->CreateRoomName(), c.expected);
        EXPECT_EQ(lobby->CreatedRoomName(), c.expected);
    }
}

TEST_F(LobbyRooms, OnlyRoomsNamedForThisGameAndCampaignMatch) {
    struct Case {
        const char* name;
        bool matches;
    } cases[] = {{"Game_Quiz_1", true},   {"Game_Quiz_12", true},     {"Game_Quiz2_1", false}, {"Game_Quiz_1x", false},
                 {"Game_Quiz_", false},   {"Other_Quiz_1", false},    {"Game_Quiz_1_2", false}, {"MyGame_Quiz_1", false},
                 {"game_Quiz_1", false}};
    for (const auto& c : cases) EXPECT_EQ(lobby->CheckCurrentRoomCampaign(Listed(c.name)), c.matches) << c.name;
}

// Each room has a matching name and fails one check: 50 of 50 players, closed, hidden, capacity 0.
// Skipped rooms still count for the numbering, so after number 4 the new room gets 5.
TEST_F(LobbyRooms, FullClosedHiddenAndUnboundedRoomsAreSkipped) {
    client.Connect("quillora", "1");
    Advance(0.1);
    lobby->currentRoomsList = {Listed("Game_Quiz_1", 50, 50), Listed("Game_Quiz_2", 1, 50, false),
                               Listed("Game_Quiz_3", 1, 50, true, false), Listed("Game_Quiz_4", 1, 0)};
    lobby->CheckToCreateOrJoinRoom();
    EXPECT_EQ(lobby->CreatedRoomName(), "Game_Quiz_5");
    Advance(0.1);
    EXPECT_TRUE(client.InRoom());
}

TEST_F(LobbyRooms, CapacityOutsideAByteIsClampedWithALogLine) {
    client.Connect("quillora", "1");
    Advance(0.1);
    lobby->maxAllowedPlayers = 1000;
    lobby->CreateRoom();
    Advance(0.1);
    EXPECT_TRUE(log.Contains("Room capacity 1000 is outside 1..255"));
    EXPECT_TRUE(client.InRoom());
}

// The label is cut at the first underscore, while InGamePlayersList keeps the full nick name, here
// Red_Fox_ and the user id.
TEST_F(LobbyRooms, PlayerListShowsNickNamesUpToTheFirstUnderscore) {
    auto* managers = &lobby->gameObject();
    auto* clientManager = managers->AddComponent<ClientManager>();
    auto* grid = engine::GameObject::Create("Grid");
    auto* block = engine::GameObject::Create("Block");
    engine::GameObject::Create("Name", block)->AddComponent<ui::Text>();
    block->SetActive(false);
    lobby->playerNamesGridObj = grid;
    lobby->nameBlockTemplate = block;
    client.Connect("quillora", "1");
    Advance(0.1);
    client.SetNickName("Red_Fox_" + client.UserId());
    client.CreateRoom("Game_Quiz_1");
    Advance(0.1);
    lobby->UpdateListOfPlayers();
    ASSERT_EQ(grid->childCount(), 1u);
    EXPECT_EQ(grid->GetChild(0)->GetChild(0)->GetComponent<ui::Text>()->text, "Red");
    EXPECT_EQ(clientManager->InGamePlayersList, std::vector<std::string>{"Red_Fox_" + client.UserId()});
}

}  // namespace
