#pragma once
// One player's quiz on every device of the room: the start gate and rules, the question loop, the
// answer aftermath, the overall game timer, the bonus wheel, the count of game-overs, the master's
// report trigger, and leaving the room.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/net/http/HttpClient.h"
#include "platform/net/room/RoomClient.h"
#include "platform/net/room/RoomView.h"
#include "platform/ui/Image.h"
#include "quiz/Reward.h"

class GameMngr : public engine::Component {
public:
    static engine::Ref<GameMngr> Instance;  // a second copy removes only itself
    static int overAllAskedQuestions;       // since the application started; survives scene reloads

    // Scene data.
    engine::Ref<net::RoomView> photonView;
    engine::Ref<engine::GameObject> BonusGameGO;
    engine::Ref<engine::GameObject> QuizCanvases;
    float totalGameTimer = 600;
    engine::Ref<ui::Image> progressBarImage;
    engine::Ref<engine::GameObject> answerDescriptionGO;

    int totalAskedQuestions = 0;
    std::vector<int> allQuestionsToAskFromServer;
    bool canStartGameFirstTime = false;
    int currentScoreValue = 10;
    float lenghtOfVoiceClip = 0;
    bool isCountdownShown = false;
    int m_TotalUsersSubmittedFinalScore = 0;
    bool isReportSent = false;
    int curCategoryID = 0;
    bool isGameOverForThisUser = false;
    bool isBonusGameStarted = false;
    bool isBonusGameFinished = false;

    GameMngr() = default;
    GameMngr(const GameMngr&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;

    bool IsGameOver() const { return isGameOver; }
    void SetFirstTenQuestionsToAsk(const std::vector<int>& list);
    void OnSetAnswerState(bool correctAnswer);
    void GetVoiceLength(float time);
    void EndBonusGame();
    // A prize segment of the wheel: mailed to the player and uploaded to the prize endpoint.
    void ReceiveRewardWon(const std::string& reward);
    const std::vector<net::Player>& PlayersInGameArr() const;
    engine::Routine DisconnectUserQuitOrStartNewGame(bool isQuitting);

private:
    engine::Routine StartRoutine();
    engine::Routine SendMessageToAskQuestion();
    engine::Routine _OnSetAnswerState(bool correctAnswer);
    engine::Routine OverAllGameTimer();
    engine::Routine GameOverRoutine();
    engine::Routine GameOverScoreUpdateRoutine();
    void StartBonusGame();
    void StartBonusGameForAllUsers();
    void GameOver(int senderJoinNumber);
    void SendGameOverToUsers();
    Reward PrepareRewardObjectInfo(const std::string& reward) const;
    std::string GetReceiverEmail() const;
    engine::Routine UploadWinnerDataToServer(Reward reward);

    bool isGameOver = false;
    std::set<int> gameOverSenders_;          // join numbers whose game-over was counted
    std::unique_ptr<net::HttpClient> http_;  // the prize uploads
};
