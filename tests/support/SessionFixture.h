#pragma once
// The main scene with a started game whose master's question order is held back, so a test hands
// over the order and plays the other devices' remote calls itself.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/room/EmbeddedRoomClient.h"
#include "platform/net/room/RpcArgs.h"
#include "tests/support/MainGameFixture.h"

class GameMngr;
class GameUIMngr;
class QuizMngr;
class ServerManager;
namespace engine {
class GameObject;
}

namespace testsupport {

class SessionFixture : public MainGameFixture {
protected:
    // Loads the main scene, registers "Tester", enters a room and starts the game as its master;
    // returns once the rules are shown, with the master's order held back. Players of the nick names
    // `others` enter the room before the start, with join numbers 2, 3, ...
    void StartSession(const std::vector<std::string>& others = {});
    // Goes back to registration from the game screen and starts a session in the reloaded scene.
    void ReloadSession();
    // Hands the session its question order, as the master's order call does.
    void Order(const std::vector<int>& questionPositions);

    QuizMngr& Round();
    GameMngr& Game();
    GameUIMngr& Screen();
    ServerManager& Server();

    // The current question's answers are revealed and clickable.
    bool Answerable();
    // The button showing a correct (or a wrong) answer of the current question.
    engine::GameObject* ButtonWith(bool correct);
    // Clicks a correct or wrong answer of the shown question.
    void PressAnswer(bool correct);

    // A remote call for the session's view as it arrives from the player of `senderJoinNumber`
    // (0: the local player).
    void Receive(const std::string& method, net::RpcArgs args = {}, int senderJoinNumber = 0);
    // A progress record in the room's list, as if the player's record had arrived; its nick name
    // is `name` + "_nick".
    void AddProgress(const std::string& name, int totalScore);

private:
    void EnterAndStart(const std::vector<std::string>& others = {});
    void SeatInRoom(const std::vector<std::string>& others);

    std::vector<std::unique_ptr<net::EmbeddedRoomClient>> others_;  // the other players, never polled again
};

}  // namespace testsupport
