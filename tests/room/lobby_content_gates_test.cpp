// What the content work asks of the lobby: no submit to a room server without a network route, and
// the settings sub-menu closing when a form field takes input.
#include <gtest/gtest.h>

#include "content/UpdateAPIManager.h"
#include "platform/device/NetworkReachability.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Prefs.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/ui/EventSystem.h"
#include "room/LobbyManager.h"
#include "tests/support/MainGameFixture.h"

namespace {

class LobbyContentGates : public testsupport::MainGameFixture {
protected:
    LobbyContentGates() {
        io::BuildSettings::Reset();
        io::Prefs::Reload();
        LoadMainGame();
        Advance(4.5);  // the splash is over, the start-up check has closed its canvas, the lobby is connected
    }
    ~LobbyContentGates() override {
        device::NetworkReachability::Force(std::nullopt);
        io::BuildSettings::Reset();
    }
    LobbyManager& Lobby() { return *LobbyManager::Instance; }
};

TEST_F(LobbyContentGates, ASubmitWithoutARouteToTheRoomServerShowsTheNoInternetPanel) {
    io::BuildSettings::Override("room.server", "127.0.0.1:7000");
    device::NetworkReachability::Force(device::Reachability::NotReachable);
    Lobby().CreateNewRoom();
    EXPECT_TRUE(Lobby().noInternetPanel->activeSelf());
    EXPECT_FALSE(Lobby().regBtnPressed);
    EXPECT_TRUE(log.Contains("Check Your Internet Connection"));

    Lobby().ShowHideInternetConnectionCanvas(false);
    io::BuildSettings::Override("room.server", "");
    Lobby().CreateNewRoom();
    EXPECT_FALSE(Lobby().noInternetPanel->activeSelf()) << "the embedded room service needs no network";
}

TEST_F(LobbyContentGates, AFocusedFormFieldClosesTheSubMenu) {
    ASSERT_TRUE(net::Room::Client().IsConnected());
    UpdateAPIManager& menu = *UpdateAPIManager::Instance;
    menu.APISubMenuAnimateBtnClick();
    Advance(0.05);
    EXPECT_EQ(menu.currentApiMenuState, UpdateAPIManager::APIMenuState::SubMenu) << "no field has focus yet";
    ASSERT_TRUE(ui::EventSystem::Instance->Click(Lobby().emailInput->gameObject()));
    Advance(0.05);
    EXPECT_EQ(menu.currentApiMenuState, UpdateAPIManager::APIMenuState::None);
}

}  // namespace
