/*
 * Drives one game session from the rules screen to the final report. Update starts StartRoutine
 * once, which launches two parallel chains: questions, each answer leading to the next, and the
 * overall timer. Whichever ends first opens the bonus wheel; EndBonusGame then tells the other
 * devices, and GameOver counts the players who are done until the master posts the report. The
 * steps are coroutines that overlap, so the boolean flags keep stages from running twice, and
 * singletons are tested for null around the waits.
 */
#include "quiz/GameMngr.h"

#include "chat/VoiceServiceManager.h"
#include "content/ContentServer.h"
#include "content/UITextHolder.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/net/room/MasterCheck.h"
#include "platform/net/voice/NetworkManager.h"
#include "platform/net/room/Room.h"
#include "platform/net/room/RoomClient.h"
#include "platform/rx/MessageBroker.h"
#include "presentation/SFXManager.h"
#include "presentation/VoicesCtrl.h"
#include "quiz/GameUIMngr.h"
#include "quiz/Globals.h"
#include "quiz/QuizLoader.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "quiz/ScoreCtrl.h"
#include "room/ServerManager.h"
#include "services/InternalAdsCtrl.h"
#include "services/SendEmailWithAttach.h"
#include "room/LobbyManager.h"
#include "platform/io/BuildSettings.h"
#include "platform/net/http/HttpForm.h"
#include "platform/net/http/HttpRequest.h"

#include <algorithm>
#include <chrono>
#include <ctime>

engine::Ref<GameMngr> GameMngr::Instance;
// Static, so it outlives this component and a scene reload. It sets the rhythm of ads, while
// totalAskedQuestions is the index into this session's question list.
int GameMngr::overAllAskedQuestions = 0;

namespace {
GameUIMngr* Screen() { return GameUIMngr::Instance.get(); }
}  // namespace

void GameMngr::Awake() {
    // A second copy returns here and so registers no remote calls.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    if (!photonView) photonView = GetComponent<net::RoomView>();
    if (!photonView) return;
    photonView->RegisterRpc("StartBonusGameForAllUsers", [this] { StartBonusGameForAllUsers(); });
    // The one text argument is ignored; the player is identified by the sender of the call. The
    // shape has to match the single string that SendGameOverToUsers passes.
    photonView->RegisterRpc("GameOver", net::RpcShape::Texts(1),
                            [this](const net::RpcCall& call) { GameOver(call.senderJoinNumber); });
    // Only the master sends the final score update.
    photonView->RegisterRpc("GameOverScoreUpdate", net::RpcShape::None(), [this](const net::RpcCall& call) {
        if (net::SentByMaster(call, "GameOverScoreUpdate")) StartCoroutine(GameOverScoreUpdateRoutine());
    });
}

void GameMngr::Start() {
    QuizMngr::OnSetAnswerState.Listen(*this, [this](bool correct) { OnSetAnswerState(correct); });
    VoicesCtrl::onPlayVoiceStarted.Listen(*this, [this](float length) { GetVoiceLength(length); });
}

// Polls for the start of the game. The flag is set before the coroutine starts, so StartRoutine
// runs once, however many frames follow.
void GameMngr::Update() {
    if (!Globals::Instance || !Globals::Instance->isGameStarted || isCountdownShown) return;
    isCountdownShown = true;
    StartCoroutine(StartRoutine());
}

// StartRoutine waits for the flag, so the list is filled before it is raised.
void GameMngr::SetFirstTenQuestionsToAsk(const std::vector<int>& list) {
    allQuestionsToAskFromServer = list;
    canStartGameFirstTime = true;
}

void GameMngr::OnSetAnswerState(bool correctAnswer) { StartCoroutine(_OnSetAnswerState(correctAnswer)); }

// Stores the length rather than returning it; _OnSetAnswerState later waits that long before it
// moves on.
void GameMngr::GetVoiceLength(float time) { lenghtOfVoiceClip = time; }

const std::vector<net::Player>& GameMngr::PlayersInGameArr() const { return net::Room::Client().Players(); }

// Shows the rules for 8 seconds, then holds until the question order has arrived. The timer starts
// together with the first question, so a late order costs no playing time.
engine::Routine GameMngr::StartRoutine() {
    if (Screen()) Screen()->ShowHideGameRules(true);
    co_await engine::WaitForSeconds(8);
    if (Screen()) Screen()->ShowHideGameRules(false);
    co_await engine::WaitUntil([this] { return canStartGameFirstTime; });
    StartCoroutine(SendMessageToAskQuestion());
    StartCoroutine(OverAllGameTimer());
}

// One step of the question chain: it publishes the next question or, when the order is used up,
// opens the wheel. With ten questions, the call that finds totalAskedQuestions at 10 ends the
// quiz.
engine::Routine GameMngr::SendMessageToAskQuestion() {
    QuizLoader* loader = QuizLoader::Instance.get();
    if (!loader) co_return;
    const bool orderDone = totalAskedQuestions >= static_cast<int>(allQuestionsToAskFromServer.size());
    if (orderDone || isGameOverForThisUser) {
        // The wheel has been reached already, for example through the timer, so only the quiz
        // items are hidden; otherwise this device is the one finishing its list.
        if (isGameOverForThisUser || isBonusGameStarted) {
            if (Screen()) Screen()->HideInGameItems();
        } else {
            isGameOverForThisUser = true;
            StartBonusGame();
        }
        co_return;
    }
    if (loader->categoryTexture.catgryScanTextureList.empty()) co_return;
    if (Screen()) Screen()->ActivateFadeWhitePatch(true);

    auto question = std::make_shared<QuestionRecvFormat>();
    question->categoryID = curCategoryID;
    question->categoryCode = curCategoryID + 1;
    // Indexed before the counter goes up, so the first question is element 0. The orderDone test
    // above keeps the index in range.
    question->questID = allQuestionsToAskFromServer[static_cast<size_t>(totalAskedQuestions)];
    // Set before the message is published, so a listener that reads it finds the new question.
    if (QuizMngr::Instance) QuizMngr::Instance->randPickedQuestionNum = question->questID;
    ++totalAskedQuestions;
    ++overAllAskedQuestions;
    if (SFXManager::Instance) SFXManager::Instance->PlayOneShotSound(SFXManager::SoundTrack::ImageScan, false);
    rx::MessageBroker::Default().Publish(RXMsg::Create(this, MSG_ID::SEND_SELECTED_QUESTION_DETAILS, question));
}

// Runs once per answer: score, voice, optional explanation, clean-up, an ad after each fifth
// question, then the next question.
engine::Routine GameMngr::_OnSetAnswerState(bool correctAnswer) {
    if (isGameOver) co_return;
    ScoreCtrl* score = ScoreCtrl::Instance.get();
    if (correctAnswer && score) {
        score->AddCorrectAnswerScore(true);
        if (Screen())
            Screen()->ShowAddedScoreText(std::to_string(score->PrevScore()), std::to_string(score->TotalScore().Value()));
    }
    co_await engine::WaitForSeconds(0.5);
    // The length is read only after the half second above, which gives the voice for this answer
    // time to start and report it through GetVoiceLength.
    co_await engine::WaitForSeconds(lenghtOfVoiceClip);
    QuizMngr* round = QuizMngr::Instance.get();
    if (round && round->isCurrentAnswerWithExplanation && answerDescriptionGO) {
        answerDescriptionGO->SetActive(true);
        co_await engine::WaitForSeconds(8);
        // The object may have been destroyed during the 8 seconds, so the reference is tested
        // again.
        if (answerDescriptionGO) answerDescriptionGO->SetActive(false);
    }
    if (QuizMngr::Instance) QuizMngr::Instance->CloseAllQuizProcesses();
    if (correctAnswer && ScoreCtrl::Instance) ScoreCtrl::Instance->SendUserProgressDataToClientManager();
    // A count of 7 leaves 2 and goes straight on; 5 or 10 leaves 0 and goes through the ad branch.
    if (overAllAskedQuestions % 5 != 0) {
        StartCoroutine(SendMessageToAskQuestion());
        co_return;
    }
    InternalAdsCtrl* ads = InternalAdsCtrl::Instance.get();
    if (ads && ads->IsAdsReady()) ads->ShowAd();
    // Passes at once when no ad is active, and also ends if the ad controller disappears, so the
    // chain can't hang on it.
    co_await engine::WaitWhile([] { return InternalAdsCtrl::Instance && InternalAdsCtrl::Instance->IsAdActive(); });
    StartCoroutine(SendMessageToAskQuestion());
}

// Counts frame time down from totalGameTimer and lowers the progress bar in step. Each device that
// has started runs its own.
engine::Routine GameMngr::OverAllGameTimer() {
    float left = totalGameTimer;
    while (true) {
        // Tested before the first step, so a total of zero or less ends at once; written as a
        // negation, it also ends on NaN.
        if (!(left > 0)) {
            // Goes to all devices, this one included, so several timers can send it;
            // StartBonusGame ignores the repeats.
            if (photonView) photonView->RPC("StartBonusGameForAllUsers", net::RpcTarget::All);
            engine::Log::Info("Overall game time is over");
            co_return;
        }
        const float dt = engine::Time::deltaTime();
        left -= dt;
        // Takes off this frame's share of the total: with 600 seconds and a 0.03 second frame that
        // is 0.00005 of the bar.
        if (progressBarImage && totalGameTimer > 0) progressBarImage->fillAmount -= dt / totalGameTimer;
        co_await engine::NextFrame();
    }
}

void GameMngr::StartBonusGameForAllUsers() {
    // Only a device whose own game runs (started, with its question order) goes to the wheel: a call before
    // that would skip the whole quiz.
    const bool gameRuns = Globals::Instance && Globals::Instance->isGameStarted && canStartGameFirstTime;
    if (!gameRuns) {
        engine::Log::Warning("StartBonusGameForAllUsers ignored: this device's game is not running");
        return;
    }
    // Stops the question chain: when the answer in progress is finished, SendMessageToAskQuestion
    // sees this flag and asks nothing more.
    isGameOverForThisUser = true;
    StartBonusGame();
}

void GameMngr::StartBonusGame() {
    // A wheel that has started or ended is never reopened, so the end-of-session panel stays.
    if (!BonusGameGO || isBonusGameStarted) return;
    // Never cleared in this class's methods here, and it holds off the second of the two routes to
    // the wheel: the used-up question list and the timer call.
    isBonusGameStarted = true;
    BonusGameGO->SetActive(true);
    if (QuizCanvases) QuizCanvases->SetActive(false);
    engine::Log::Info("Bonus wheel shown");
    if (SFXManager::Instance) SFXManager::Instance->PlayBGSFX(SFXManager::SoundTrack::BonusGameBG);
}

// Closes the wheel for this player and reports the result. The order matters: finished flag, final
// progress, then the game-over call.
void GameMngr::EndBonusGame() {
    // Raised before the game-over is sent, because that call comes back to this device too and
    // GameOver starts the closing routine only when this is set.
    isBonusGameFinished = true;
    if (BonusGameGO) BonusGameGO->SetActive(false);
    if (QuizCanvases) QuizCanvases->SetActive(true);
    if (QuizMngr::Instance) QuizMngr::Instance->userDetailsRef->isGameOver = true;
    // Sent ahead of the game-over, since receivers ignore a game-over from a player whose record
    // they do not hold.
    if (ScoreCtrl::Instance) ScoreCtrl::Instance->SendUserProgressDataToClientManager();
    SendGameOverToUsers();
    if (Screen()) Screen()->StartCoroutine(Screen()->ShowSessionEndPanel({}));
    // Already hidden above; the object itself is removed 3 seconds later.
    if (BonusGameGO) engine::Destroy(BonusGameGO.get(), 3);
}

void GameMngr::SendGameOverToUsers() {
    if (photonView) photonView->RPC("GameOver", net::RpcTarget::All, std::string());
}

void GameMngr::GameOver(int senderJoinNumber) {
    // Only players with a progress record are counted: the count is matched against that list, and a player's
    // final record always arrives before its game-over.
    if (!ServerManager::Instance || !ServerManager::Instance->HoldsRecordOf(senderJoinNumber)) {
        engine::Log::Warning("Game-over of player ", senderJoinNumber, " ignored: no progress record of that player");
        return;
    }
    // A player's game-over counts once, however often its device sends it.
    if (!gameOverSenders_.insert(senderJoinNumber).second) {
        engine::Log::Warning("Repeated game-over of player ", senderJoinNumber, " ignored");
        return;
    }
    ++m_TotalUsersSubmittedFinalScore;
    // A device still at the wheel only counts. With three players, two early finishers bring the
    // count to 2 here, and this device's own game-over makes it 3 and starts the routine.
    if (isBonusGameFinished) StartCoroutine(GameOverRoutine());
}

// Can run several times, once for each game-over counted after this device finished. All runs
// refresh the end panel, but only the master's run that finds everyone done goes on to the report.
engine::Routine GameMngr::GameOverRoutine() {
    if (isGameOver) co_return;
    if (Globals::Instance) Globals::Instance->isGameStarted = false;
    if (Screen()) Screen()->StopPlayingSounds();
    co_await engine::WaitForSeconds(0.5);
    co_await engine::WaitForSeconds(2);
    if (Screen()) {
        Screen()->ShowInGameItems();
        Screen()->StartCoroutine(Screen()->ShowSessionEndPanel({}));
    }
    // The conditional yields a copy of the list, which the reference keeps alive, so a missing
    // ServerManager simply gives zero records.
    const auto& records = ServerManager::Instance ? ServerManager::Instance->AllUsersDataList
                                                  : std::vector<std::shared_ptr<User>>{};
    // Compared after the waits, so game-overs that arrived during them are included. With 4
    // records and a count of 3 this run stops, and the fourth game-over starts another.
    const bool everyoneDone = m_TotalUsersSubmittedFinalScore == static_cast<int>(records.size());
    if (!net::Room::Client().IsMasterClient() || isReportSent || !everyoneDone) co_return;
    // Sent to the others only: the master has just shown its own panel above.
    if (photonView) photonView->RPC("GameOverScoreUpdate", net::RpcTarget::Others);
    // Set before the next wait, so an overlapping run stops at the test above and the report is
    // posted once.
    isReportSent = true;
    isGameOver = true;
    co_await engine::WaitForSeconds(1);
    // Recorded before the report is posted, so the end time is in place by then.
    if (QuizMngr::Instance) QuizMngr::Instance->gameEndTime = QuizMngr::Clock::now();
    if (ServerManager::Instance) ServerManager::Instance->PostReportData();
}

// The other devices' side of the master's call: it shows the end panel again once the final scores
// have had 2 seconds to arrive.
engine::Routine GameMngr::GameOverScoreUpdateRoutine() {
    co_await engine::WaitForSeconds(2);
    if (Screen()) {
        Screen()->ShowInGameItems();
        Screen()->StartCoroutine(Screen()->ShowSessionEndPanel({}));
    }
}

// Shuts down voice first, then leaves the room or lobby, and only then quits or reloads.
engine::Routine GameMngr::DisconnectUserQuitOrStartNewGame(bool isQuitting) {
    engine::Log::Info("---------------------------------- Trying to leave the room ----------------------------------");
    if (VoiceServiceManager::HasInstance()) VoiceServiceManager::Instance().UninitializeVoiceServiceClient();
    net::NetworkManager::DestroyVoiceServiceInstance();
    net::RoomClient& room = net::Room::Client();
    if (room.InRoom())
        room.LeaveRoom();
    else if (room.InLobby())
        room.LeaveLobby();
    engine::Log::Info("---------------------------------- Leaving Room ----------------------------------");
    // Leaving takes time; quitting or loading before it is complete would cut it off while still
    // in the room.
    co_await engine::WaitWhile([] { return net::Room::Client().InRoom(); });
    if (isQuitting) {
        engine::Log::Info("---------------------------------- Quiting Application ----------------------------------");
        engine::MainLoop::Current().Quit();
    } else {
        engine::Log::Info("---------------------------------- Loading Registration Scene ----------------------------------");
        auto& scenes = engine::MainLoop::Current().scenes();
        // Loading the active scene by its own name restarts it for a new game.
        scenes.LoadSceneAsync(scenes.activeScene().name());
    }
}

// Mails the player and uploads a record of the prize. The name and address come from LobbyManager
// if present, else from the player's record, else stay empty. The upload starts whether or not a
// mail could be sent.
void GameMngr::ReceiveRewardWon(const std::string& reward) {
    const User* player = QuizMngr::Instance ? QuizMngr::Instance->userDetailsRef.get() : nullptr;
    const std::string name = LobbyManager::Instance ? LobbyManager::Instance->PlayerName() : player ? player->username : "";
    const std::string email = LobbyManager::Instance ? LobbyManager::Instance->PlayerEmail() : player ? player->userEmail : "";
    if (SendEmailWithAttach::Instance)
        SendEmailWithAttach::Instance->SendEmail(email, "You won a " + reward,
                                                 "Congratulation " + name + ", You won a " + reward + " in the Quillora game. ",
                                                 false, "");
    StartCoroutine(UploadWinnerDataToServer(PrepareRewardObjectInfo(reward)));
}

Reward GameMngr::PrepareRewardObjectInfo(const std::string& reward) const {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    std::strftime(date, sizeof date, "%x", &local);
    std::string shortDate = date;
    // "%x" follows the locale; in the C locale mm/dd/yy becomes mm.dd.yy. Other separators are
    // kept.
    std::replace(shortDate.begin(), shortDate.end(), '/', '.');
    const User* player = QuizMngr::Instance ? QuizMngr::Instance->userDetailsRef.get() : nullptr;
    Reward record;
    record.date = shortDate;
    record.receiverEmail = GetReceiverEmail();
    record.name = LobbyManager::Instance ? LobbyManager::Instance->PlayerName() : player ? player->username : "";
    record.email = LobbyManager::Instance ? LobbyManager::Instance->PlayerEmail() : player ? player->userEmail : "";
    record.reward = reward;
    return record;
}

std::string GameMngr::GetReceiverEmail() const {
    // The address is what the interface-text table's "managerRewardEmail" label shows; the build
    // setting (empty by default) serves where the table has none.
    std::string address = UITextHolder::Instance ? UITextHolder::Instance->CurrentLabelText("managerRewardEmail") : "";
    if (address.empty()) address = io::BuildSettings::Get("managerRewardEmail");
    engine::Log::Info("GetReceiverEmail ", address);
    return address;
}

// The record is taken by value, so it lives in the coroutine's frame through both waits.
engine::Routine GameMngr::UploadWinnerDataToServer(Reward reward) {
    co_await engine::WaitForSeconds(0.2);
    // Kept as a member, so the client outlives this request and serves later uploads.
    if (!http_) http_ = std::make_unique<net::HttpClient>(engine::MainLoop::Current());
    net::HttpForm form;
    form.AddField("fileName", LobbyManager::Instance ? LobbyManager::Instance->gameNameForAPIServer : "");
    form.AddField("date", reward.date);
    form.AddField("receiveremail", reward.receiverEmail);
    form.AddField("name", reward.name);
    form.AddField("email", reward.email);
    form.AddField("reward", reward.reward);
    auto request = http_->PostForm(content::ContentServerAddress("/rewards/ReceiveReward.php"), form);
    co_await *request;
    // A failed upload is only logged; it is not repeated here.
    if (request->isNetworkError() || request->isHttpError()) {
        engine::Log::Error(request->error());
        engine::Log::Error("Form upload failed!");
    } else {
        engine::Log::Info("Form upload complete!", request->text());
    }
}
