#pragma once
// The colour-wheel game's state: the level being played, the correct taps still needed, the tries
// left, the labels and the level buttons. A level slides in when it starts; a cleared level, a game
// over or a level button slides it out and loads the scene again.
#include <functional>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/ListenerList.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "wheelgame/WheelComponentBase.h"

namespace Quenloft::Trundora {

class GameManager : public WheelComponentBase {
public:
    // Scene data.
    engine::Ref<ui::Text> playerName, levelCenterScreen, levelTopScreen, triesLabel;
    engine::Ref<engine::GameObject> wheelParent;
    engine::Ref<ui::Button> buttonPreviousLevel, buttonNextLevel;
    float levelMoveSeconds = 0.5f;

    bool isGameOver = false;
    int numTotalOfMove = 0;
    int numberOfTries = 5;
    int playedLevels = 0;

    void Awake() override;
    void Start() override;

    void SetNewGame();
    void OnClickedPreviousLevel() { OnClick(false); }
    void OnClickedNextLevel() { OnClick(true); }
    void OnClick(bool isNext);
    void UpdateButton();

    // Outcomes of a tap, reported by the wheel.
    void MoveDone();
    void LevelCleared();
    void GameOver();

    // The level container slides in to the centre from one canvas width to the right, or out to one
    // canvas width to the left; `callback` (may be empty) runs when it has arrived.
    void DOMoveLevelIn(std::function<void()> callback);
    void DOMoveLevelOut(std::function<void()> callback);

    // From a level button, a cleared level or a game over until the scene loads again.
    bool IsLeavingLevel() const { return leavingLevel_; }

private:
    void PutLevelOffScreen();
    void MoveLevelTo(float x, std::function<void()> callback);
    // Disables the level buttons and slides the level out; the scene loads again when it is out.
    void LeaveLevel();
    void ShowTries();

    using ClickId = engine::ListenerList<void()>::Id;
    std::optional<ClickId> previousClick_, nextClick_;
    bool leavingLevel_ = false;
};

}  // namespace Quenloft::Trundora
