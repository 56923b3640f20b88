/*
 * Keeps the game screen in step with the score, room and quiz singletons. The total score arrives
 * through a subscription made in Start, while FixedUpdate polls the player count and, at a slower
 * pace, the best three rows. Two coroutines time the longer sequences: the first appearances of
 * the leaderboard block, and the change from the question screen to the end panel. Both ways of
 * leaving pass through one guarded call that hands over to GameMngr. Scene references and
 * singletons may be missing in most places, in which case that piece of the screen is skipped.
 */
#include "quiz/GameUIMngr.h"

#include <algorithm>
#include <cmath>

#include "chat/ChatManager.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/ui/Focus.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Time.h"
#include "platform/rx/Observable.h"
#include "platform/ui/Tween.h"

#include "quiz/GameMngr.h"
#include "quiz/QuestionTimer.h"
#include "quiz/QuizMngr.h"
#include "quiz/ScoreCtrl.h"

engine::Ref<GameUIMngr> GameUIMngr::Instance;
engine::Event<GameUIMngr::MovePinToNext> GameUIMngr::OnMovePinToNextPoint;
engine::Event<GameUIMngr::GameTimeUp> GameUIMngr::OnGameTimeUp;

namespace {

constexpr engine::Vec2 kBlockLowered{0, -147};
constexpr engine::Vec2 kBlockRaised{0, 219};
const media::Color kWhite{1, 1, 1, 1};

// Makes the slot's object active again as well, because UpdateDataInBotBlock deactivates the slots
// before filling them.
void ShowSlot(ui::Text* slot, const std::string& text, const media::Color& color) {
    if (!slot) return;
    slot->text = text;
    slot->color = color;
    slot->gameObject().SetActive(true);
}

// The cast drops the fraction toward zero, so 12.9 gives "12" and -3.7 gives "-3"; the end panel
// raises negatives to 0 instead.
std::string WholeScore(float score) { return std::to_string(static_cast<int>(score)); }

}  // namespace

void GameUIMngr::Awake() {
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent)) return;
    // A source assigned in the scene is kept; the lookup on this object is only a fallback.
    if (!audioSource) audioSource = GetComponent<media::AudioSource>();
}

void GameUIMngr::Start() {
    if (ScoreCtrl::Instance) {
        auto& score = ScoreCtrl::Instance->TotalScore();
        // The getter holds a reference to the score rather than a copy, so each poll reads the
        // current value. AddTo ties the subscription to this component, since the callback uses
        // its label.
        rx::ObserveEveryValueChanged<int>([&score] { return score.Value(); })
            .Subscribe([this](const int& value) {
                if (totalUserScoreText) totalUserScoreText->text = std::to_string(value);
            })
            .AddTo(*this);
    }
    // The map animation stays off until ZoomInMap enables the animator.
    if (mapAnimator) mapAnimator->SetEnabled(false);
    ui::SetActive(pinT, false);
    // The numerator is fixed text; with five pins in the list the label reads "0/5".
    if (curLvlNumberTxt) curLvlNumberTxt->text = "0/" + std::to_string(pinsForOpenedCheckPoinysGOArr.size());
}

void GameUIMngr::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) GoBackToRegistration();
}

void GameUIMngr::FixedUpdate() {
    if (usersInGameText && GameMngr::Instance)
        usersInGameText->text = std::to_string(GameMngr::Instance->PlayersInGameArr().size());
    const float now = engine::Time::time();
    // Limits leaderboard refreshes while the main game runs. With the default delay of 1.5, a
    // refresh at 10.0 blocks the next until the clock is past 11.5. The stored time starts at 0,
    // so the first refresh comes without a wait once the game has started.
    if (!Globals::Instance || !Globals::Instance->isGameStarted || now <= netUpdateBotDataCalcTime) return;
    if (ScoreCtrl::Instance) UpdateDataInBotBlock(ScoreCtrl::Instance->GetPlayerPosData(3));
    netUpdateBotDataCalcTime = now + updateBotDataDelay;
}

// Rebuilds the whole block on each call: slots are hidden and whitened first, then those with
// something to show are filled and reactivated. Rows that dropped out since the last call
// therefore leave nothing behind.
void GameUIMngr::UpdateDataInBotBlock(const std::vector<PlayerPosData>& top3Users) {
    // A name and a score form one slot, so the shorter list sets the count; surplus entries in the
    // longer one are left untouched.
    const size_t slots = std::min(botDataBlockNamesTList.size(), botDataBlockScoresTList.size());
    for (size_t i = 0; i < slots; ++i)
        for (auto* slot : {botDataBlockNamesTList[i].get(), botDataBlockScoresTList[i].get()})
            if (slot) {
                slot->gameObject().SetActive(false);
                slot->color = kWhite;
            }
    const std::string me = QuizMngr::Instance ? QuizMngr::Instance->userDetailsRef->username : std::string();
    const bool meListed = std::any_of(top3Users.begin(), top3Users.end(),
                                      [&](const PlayerPosData& row) { return row.playerName == me; });
    for (size_t i = 0; i < slots; ++i) {
        ui::Text* name = botDataBlockNamesTList[i].get();
        ui::Text* score = botDataBlockScoresTList[i].get();
        if (i < top3Users.size()) {
            const auto& row = top3Users[i];
            const media::Color color = row.playerName == me ? curUsersColorInLeaderboard : kWhite;
            ShowSlot(name, row.playerName, color);
            ShowSlot(score, WholeScore(row.playerScores), color);
        } else if (!meListed && ScoreCtrl::Instance) {
            // Reached for slots beyond the given rows when no row carries this player's name. With
            // three rows and four slots, the fourth shows the player's own standing in the
            // highlight colour. An empty name means there is no standing to show, and the slot
            // stays hidden.
            const PlayerPosData own = ScoreCtrl::Instance->GetCurPlayerPos();
            if (own.playerName.empty()) continue;
            ShowSlot(name, own.playerName, curUsersColorInLeaderboard);
            ShowSlot(score, WholeScore(own.playerScores), curUsersColorInLeaderboard);
        }
    }
}

void GameUIMngr::SetUserName(const std::string& uName) {
    if (userNameInPrismayScreenText) userNameInPrismayScreenText->text = uName;
}

void GameUIMngr::ShowHideGameRules(bool activate) { ui::SetActive(gameRulesTutoriaGO, activate); }

void GameUIMngr::ActivateFadeWhitePatch(bool activate) { ui::SetActive(fadeWhitePatchGO, activate); }

// Writes to no label: it logs the change and plays the sound, while the total is updated by the
// subscription made in Start.
void GameUIMngr::ShowAddedScoreText(const std::string& oldScore, const std::string& newScore) {
    engine::Log::Info("Score ", oldScore, " -> ", newScore);
    if (audioSource) audioSource->PlayOneShot(notifictnSound);
}

// Swaps the final-score caption for the leaderboard one; ShowInGameItems does the reverse. The
// quit button is only ever switched on here, once the game is over for this player, and is
// otherwise left as it was.
void GameUIMngr::HideInGameItems() {
    ui::SetActive(newGOBtn, false);
    if (GameMngr::Instance && GameMngr::Instance->isGameOverForThisUser) ui::SetActive(quitBtnGo, true);
    ui::SetActive(finalScoreTxtGO, false);
    ui::SetActive(leaderboardTxtGO, true);
}

void GameUIMngr::ShowInGameItems() {
    ui::SetActive(newGOBtn, true);
    if (GameMngr::Instance && GameMngr::Instance->isGameOverForThisUser) {
        ui::SetActive(shareBtnGo, true);
        ui::SetActive(quitBtnGo, true);
    }
    ui::SetActive(finalScoreTxtGO, true);
    ui::SetActive(leaderboardTxtGO, false);
}

void GameUIMngr::StopPlayingSounds() {
    if (audioSource) audioSource->Stop();
}

// Runs for about three seconds: questions vanish at once, the win sound plays at 0.5, the panel
// opens at 2, and the star sheet goes off at 3. The argument is unnamed and unused, as the rows
// come from ScoreCtrl.
engine::Routine GameUIMngr::ShowSessionEndPanel(std::vector<PlayerPosData>) {
    engine::Log::Info("ShowSessionEndPanel 000");
    if (QuestionTimer::Instance) QuestionTimer::Instance->StopQuestionTimerNow();
    ui::SetActive(questionsScreenGO, false);
    co_await engine::WaitForSeconds(0.5);
    if (audioSource) audioSource->PlayOneShot(gameWinSound);
    ActivateFadeWhitePatch(false);
    co_await engine::WaitForSeconds(1.5);
    if (ChatManager::Instance) ChatManager::Instance->HideChatCanvas();
    ui::SetActive(endSessionUIGO, true);
    ui::SetActive(starSheetGO, true);
    if (GameMngr::Instance && GameMngr::Instance->isGameOverForThisUser) ui::SetActive(gameQuitBtnGO, true);

    // Read after the waits, so score changes made during those first two seconds still count.
    std::vector<PlayerPosData> rows = ScoreCtrl::Instance ? ScoreCtrl::Instance->GetPlayerPosData(10)
                                                          : std::vector<PlayerPosData>{};
    // A stable sort keeps players with equal scores in the order ScoreCtrl returned them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const PlayerPosData& a, const PlayerPosData& b) { return a.playerScores > b.playerScores; });
    engine::GameObject* names = miniLeaderboardNamesHolderGO.get();
    engine::GameObject* scores = miniLeaderboardScoresHolderGO.get();
    engine::GameObject* ranks = miniLeaderboardRankHolderGO.get();
    // Child i of each column belongs to place i. A missing column, child or text component yields
    // null, which the loops skip.
    auto textOf = [](engine::GameObject* column, size_t i) -> ui::Text* {
        engine::GameObject* child = column ? column->GetChild(i) : nullptr;
        return child ? child->GetComponent<ui::Text>() : nullptr;
    };
    // Negative totals appear as 0, both in the rows and under the caption.
    const auto scoreText = [](const PlayerPosData& row) {
        return std::to_string(std::max(0, static_cast<int>(row.playerScores)));
    };
    // The name column decides how many places exist; without it both loops do nothing.
    const size_t places = names ? names->childCount() : 0;
    // Blanks every place before filling, so with four rows and ten places the last six show no old
    // text, score or rank.
    for (size_t i = 0; i < places; ++i) {
        if (auto* name = textOf(names, i)) name->text.clear();
        if (auto* score = textOf(scores, i)) {
            score->text.clear();
            score->gameObject().SetActive(false);
        }
        if (ranks && ranks->GetChild(i)) ranks->GetChild(i)->SetActive(false);
    }
    for (size_t i = 0; i < rows.size() && i < places; ++i) {
        if (auto* name = textOf(names, i)) {
            name->gameObject().SetActive(true);
            name->text = rows[i].playerName;
        }
        if (auto* score = textOf(scores, i)) {
            score->gameObject().SetActive(true);
            score->text = scoreText(rows[i]);
        }
        if (ranks && ranks->GetChild(i)) ranks->GetChild(i)->SetActive(true);
    }
    // The opaque panel hides the header, so the caption gets this player's own number, the same as its row.
    if (finalScoreValueText && ScoreCtrl::Instance)
        finalScoreValueText->text = scoreText(ScoreCtrl::Instance->GetCurPlayerPos());
    std::string shown;
    for (size_t i = 0; i < rows.size() && i < places; ++i)
        shown += (i ? ", " : "") + rows[i].playerName + " " + scoreText(rows[i]);
    engine::Log::Info("End-of-session leaderboard: ", shown);
    co_await engine::WaitForSeconds(1);
    engine::Log::Info("ShowSessionEndPanel 111");
    ui::SetActive(starSheetGO, false);
}

void GameUIMngr::MoveBotBlock(bool raised) {
    if (botDataBlockRectT) ui::DoAnchorPos(*botDataBlockRectT, raised ? kBlockRaised : kBlockLowered, 0.3f);
}

// The flag flips at once, not when the 0.3-second slide ends, so a second press during the slide
// sends the block back.
void GameUIMngr::MaximizeBtn() {
    const bool wasRaised = isMiximized_;
    isMiximized_ = !isMiximized_;
    MoveBotBlock(!wasRaised);
}

// Each call refreshes the rows, but the two slides run once each, under separate flags. If the
// first call has rows and a delay of 2, the block rises at 2, the second step begins at 4, and it
// is lowered at 7. If the first call has no rows, it rises at 2 and lowers at 5; a later call with
// rows then raises it and leaves it up.
engine::Routine GameUIMngr::ShowBotBlockRect(float delay) {
    const auto rows = ScoreCtrl::Instance ? ScoreCtrl::Instance->GetPlayerPosData(3) : std::vector<PlayerPosData>{};
    co_await engine::WaitForEndOfFrame();
    UpdateDataInBotBlock(rows);
    if (!rows.empty() && !isBotBlockScoreShownOnce) {
        co_await engine::WaitForSeconds(delay);
        isMiximized_ = true;
        MoveBotBlock(true);
        isBotBlockScoreShownOnce = true;
    }
    if (!isBotBlock1stTimeShown) {
        co_await engine::WaitForSeconds(delay);
        isMiximized_ = true;
        MoveBotBlock(true);
        isBotBlock1stTimeShown = true;
        co_await engine::WaitForSeconds(3);
        isMiximized_ = false;
        MoveBotBlock(false);
    }
}

void GameUIMngr::PlayBtnSound() {
    if (audioSource) audioSource->PlayOneShot(btnSound);
}

void GameUIMngr::ZoomInMap() {
    if (mapAnimator) mapAnimator->SetEnabled(true);
}

// Works once per component: quitOnce is never set back, so after quitting or returning to
// registration, further presses of either control or Escape do nothing. GameMngr is checked before
// the flag is cleared, so a press made while it is missing does not use up the one chance.
void GameUIMngr::Leave(bool isQuitting) {
    if (!quitOnce || !GameMngr::Instance) return;
    quitOnce = false;
    StartCoroutine(GameMngr::Instance->DisconnectUserQuitOrStartNewGame(isQuitting));
}

void GameUIMngr::QuitGameBtn() { Leave(true); }

void GameUIMngr::GoBackToRegistration() { Leave(false); }
