#pragma once
// The bonus fortune wheel: twelve segments, three spins. A segment whose text is a sign and digits
// changes the player's total score; any other text is a prize, delivered by the session flow.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class FortuneWheelManager : public engine::Component {
public:
    // Scene data.
    engine::Ref<ui::Button> TurnButton;
    engine::Ref<engine::GameObject> Circle;
    engine::Ref<ui::Text> CoinsDeltaText, CurrentCoinsText;
    std::shared_ptr<media::Sprite> goOff;
    engine::Ref<ui::Text> score, finalScoreTxt, infoText;
    engine::Ref<media::AudioSource> spinPressedSound, wheelSound;
    std::vector<engine::Ref<ui::Text>> allSegmentsText;  // segment index 0..11

    int TurnCost = 300;
    int CurrentCoinsAmount = 1000;
    int PreviousCoinsAmount = 0;
    int totalSpinRounds = 3;
    int spinCounter = 0;
    int bonusGameScore = 0;
    // Draws the sector of a spin, 0..11.
    std::function<int()> drawSector;

    FortuneWheelManager() = default;
    FortuneWheelManager(const FortuneWheelManager&) = delete;

    void Awake() override;
    void Update() override;

    void TurnWheel();
    void GameOver();
    void RewardGift(int type);

    // The segment a sector angle lands on, and the points a segment text gives (none: a prize).
    static int SegmentForAngle(float sectorAngle);
    static std::optional<int> PointsOf(const std::string& segmentText);

private:
    void Award();
    engine::Routine HideDeltaLater();
    engine::Routine CountCoins();
    engine::Routine EndSpin();

    bool _isStarted = false;
    std::array<float, 12> _sectorsAngles{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360};
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
};
