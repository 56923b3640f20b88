// The room's progress list on every device: records by nick name from their own player, the sweep of
// players who left before finishing, and the master's hand-over on quit.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/io/Json.h"
#include "room/ServerManager.h"
#include "tests/support/RoomDevicesFixture.h"

namespace {

// Runs a ServerManager on Ada's device, the local one, and feeds it progress records directly
// instead of over the network. Receive builds a User, turns it into JSON and passes it in with the
// number of the player it is said to come from, so a test can let the record and its sender agree
// or differ. The outcome is read from AllUsersDataList, at once or after simulated time.
class ProgressList : public testsupport::RoomDevicesFixture {
protected:
    ProgressList() { server = engine::GameObject::Create("Server")->AddComponent<ServerManager>(); }
    void Receive(const std::string& nick, int score, bool over, int sender) {
        User user;
        // The first three characters, so Ada_1 gives Ada; the full nick name goes into
        // userInternalName.
        user.username = nick.substr(0, 3);
        user.userInternalName = nick;
        user.totalScore = score;
        user.isGameOver = over;
        server->ReceiveUserProgressDataFromClient(io::ToJson(user, true), sender);
    }

    ServerManager* server = nullptr;
};

TEST_F(ProgressList, OneRecordPerPlayerAndOnlyFromThatPlayer) {
    Receive("Ada_1", 10, false, 1);
    Receive("Ada_1", 30, false, 1);
    Receive("Bea_2", 50, false, 1);  // Ada's device cannot speak for Bea
    Receive("Bea_2", 20, false, 2);
    server->ReceiveUserProgressDataFromClient("{not json", 2);
    // Five calls leave two records: Ada's 30 replaced her 10, and Bea has 20 because the 50 sent
    // as player 1 was refused.
    ASSERT_EQ(server->AllUsersDataList.size(), 2u);
    EXPECT_EQ(server->AllUsersDataList[0]->totalScore, 30);
    EXPECT_EQ(server->AllUsersDataList[1]->totalScore, 20);
    EXPECT_TRUE(log.Contains("not sent by that player"));
    EXPECT_TRUE(log.Contains("Progress record dropped"));
}

TEST_F(ProgressList, PlayersWhoLeftBeforeFinishingAreSwept) {
    Receive("Ada_1", 10, false, 1);
    Receive("Bea_2", 20, false, 2);
    other.LeaveRoom();
    Advance(15);
    EXPECT_EQ(server->AllUsersDataList.size(), 2u);  // the first sweep is due after 20 s
    // 21 s in all, just past the first sweep.
    Advance(6);
    ASSERT_EQ(server->AllUsersDataList.size(), 1u);
    EXPECT_EQ(server->AllUsersDataList[0]->userInternalName, "Ada_1");
}

TEST_F(ProgressList, PlayersWhoFinishedStay) {
    Receive("Bea_2", 20, true, 2);
    other.LeaveRoom();
    // Long enough for the sweep that removes an unfinished player; isGameOver is what keeps this
    // record.
    Advance(25);
    EXPECT_EQ(server->AllUsersDataList.size(), 1u);
}

TEST_F(ProgressList, TheMasterPassesTheRoomToTheNextPlayerWhenQuitting) {
    loop.Quit();
    Frame();
    other.Poll();
    EXPECT_TRUE(other.IsMasterClient());
}

TEST_F(ProgressList, APlayerWhoIsNotTheMasterLeavesTheRoleWhereItIsWhenQuitting) {
    MakeOtherMaster();
    loop.Quit();
    Frame();
    Advance(0.1);
    EXPECT_TRUE(other.IsMasterClient());
    // Bea would also stay master if a hand-over had been tried and refused, so the log is checked
    // for that refusal.
    EXPECT_FALSE(log.Contains("who is not the master, refused"));
}

}  // namespace
