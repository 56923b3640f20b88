/*
 * Runs one load of the scene as one attempt at the stored level. Start fills the labels and slides
 * the level in; taps then arrive through MoveDone or GameOver, and a cleared level, a game over or
 * a level button ends in LeaveLevel, which slides the level out and reloads the scene. The next
 * load learns what to play from the settings written through Util, so these must be stored before
 * LeaveLevel is called.
 */
#include "wheelgame/GameManager.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/io/Prefs.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Tweens.h"
#include "wheelgame/SceneCanvas.h"
#include "wheelgame/SoundManager.h"
#include "wheelgame/Util.h"

namespace Quenloft::Trundora {
namespace {

constexpr const char* kPlayerNameKey = "Player Name";

void SetText(const engine::Ref<ui::Text>& label, const std::string& text) {
    if (label) label->text = text;
}

void Show(const engine::Ref<ui::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

}  // namespace

void GameManager::Awake() {
    if (!Util::RestartFromGameOver()) PutLevelOffScreen();
}

void GameManager::Start() {
    ShowTries();
    SetText(playerName, io::Prefs::GetString(kPlayerNameKey));
    // Must come before SetNewGame, which clears the restart flag tested here and starts the slide
    // from wherever the container stands. After a game over the level is neither moved away nor
    // slid in.
    if (!Util::RestartFromGameOver()) PutLevelOffScreen();
    SetNewGame();
}

void GameManager::SetNewGame() {
    UpdateButton();
    isGameOver = false;
    const int level = Util::GetCurrentLevel();
    SetText(levelCenterScreen, std::to_string(level));
    SetText(levelTopScreen, "LEVEL: " + std::to_string(level));
    // Level 3 takes three correct taps: the count goes 3, 2, 1, and the tap that brings it to 0
    // clears the level.
    numTotalOfMove = level;
    if (!Util::RestartFromGameOver()) DOMoveLevelIn({});
    // Cleared last, so the slide above still sees it; WheelLogic::Awake must also have read it by
    // now to choose the colours.
    Util::SetNotRestartFromGameOver();
}

void GameManager::UpdateButton() {
    const engine::Ref<GameManager> self(this);
    const auto bind = [&self](const engine::Ref<ui::Button>& button, std::optional<ClickId>& click,
                              void (GameManager::*handler)()) {
        if (!button) return;
        // Without this, a second call would leave two listeners, and one click would call the
        // handler twice.
        if (click) button->onClick.Remove(*click);
        click = button->onClick.Add([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    bind(buttonPreviousLevel, previousClick_, &GameManager::OnClickedPreviousLevel);
    bind(buttonNextLevel, nextClick_, &GameManager::OnClickedNextLevel);
    Show(buttonPreviousLevel, Util::HavePreviousLevel());
    Show(buttonNextLevel, Util::HaveNextLevel());
}

void GameManager::OnClick(bool isNext) {
    // Tested before the level is stored: LeaveLevel ignores a repeated call too, but by then a
    // second click would have moved the stored level once more.
    if (leavingLevel_) return;
    Util::SetCurrentLevel(Util::GetCurrentLevel() + (isNext ? 1 : -1));
    LeaveLevel();
}

void GameManager::MoveDone() {
    --numTotalOfMove;
    SetText(levelCenterScreen, std::to_string(numTotalOfMove));
    if (numTotalOfMove <= 0)
        LevelCleared();
    else if (auto* sound = soundManager())
        sound->PlayTouch();
}

void GameManager::LevelCleared() {
    const int level = Util::GetCurrentLevel();
    ++playedLevels;
    // The count starts anew with each load of the scene; the level says which one was cleared.
    engine::Log::Info("Levels cleared: ", playedLevels, " (level ", level, ")");
    if (auto* sound = soundManager()) sound->PlaySuccess();
    Util::SetCurrentLevel(level + 1);
    Util::SetMaxLevel(level + 1);
    LeaveLevel();
}

void GameManager::GameOver() {
    if (auto* sound = soundManager()) sound->PlayFail();
    isGameOver = true;
    StopAllCoroutines();
    --numberOfTries;
    ShowTries();
    // The level is played again with the same colours.
    Util::SetRestartFromGameOver();
    LeaveLevel();
}

void GameManager::DOMoveLevelIn(std::function<void()> callback) { MoveLevelTo(0, std::move(callback)); }

void GameManager::DOMoveLevelOut(std::function<void()> callback) {
    MoveLevelTo(-SceneCanvasWidth(), std::move(callback));
}

// On a canvas 1000 wide the container starts at x = 1000, rests at 0 and leaves towards -1000.
void GameManager::PutLevelOffScreen() {
    if (wheelParent) wheelParent->rect.anchoredPosition = {SceneCanvasWidth(), 0};
}

void GameManager::MoveLevelTo(float x, std::function<void()> callback) {
    if (!wheelParent) {
        // With nothing to slide the callback runs at once, so LeaveLevel still reloads the scene.
        if (callback) callback();
        return;
    }
    ui::Tweens::KillAll(*wheelParent);  // a move still under way gives way to the new one
    ui::DoAnchorPos(*wheelParent, {x, 0}, levelMoveSeconds)->OnComplete(std::move(callback));
}

void GameManager::LeaveLevel() {
    if (leavingLevel_) return;
    // Stays set for the rest of this object's life; the guard makes one ending start one slide and
    // one reload.
    leavingLevel_ = true;
    for (const auto& button : {buttonPreviousLevel, buttonNextLevel})
        if (button) button->interactable = false;
    DOMoveLevelOut(Util::ReloadLevel);
}

void GameManager::ShowTries() { SetText(triesLabel, "Tries: " + std::to_string(numberOfTries)); }

}  // namespace Quenloft::Trundora
