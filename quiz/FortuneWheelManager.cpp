/*
 * Carries a spin from the button press to its reward. TurnWheel draws a sector and fixes
 * _finalAngle, Update eases the wheel towards it, and Award works the segment back from that same
 * angle, so picture and reward agree. EndSpin then counts the spin and either frees the button or
 * ends the bonus game through GameMngr. While the wheel turns _isStarted blocks a new spin; during
 * the pause after it, the disabled button does.
 */
#include "quiz/FortuneWheelManager.h"

#include <charconv>
#include <cmath>
#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"
#include "quiz/GameMngr.h"
#include "quiz/QuizMngr.h"
#include "quiz/Registration.h"

namespace {

constexpr float kSpinSeconds = 4;

int RandomSector() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 11)(generator);
}

void Show(const engine::Ref<ui::Text>& label, bool active) {
    if (label) label->gameObject().SetActive(active);
}

}  // namespace

void FortuneWheelManager::Awake() {
    // A draw function set before Awake is kept, which allows spins with a chosen result.
    if (!drawSector) drawSector = RandomSector;
    PreviousCoinsAmount = CurrentCoinsAmount;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(CurrentCoinsAmount);
}

// The 1800 degrees are five full turns and drop out in the remainder. Angle 30 leaves -30, which
// is -1 step from segment 3 and gives segment 2; angle 120 leaves -120, and 3 - 4 = -1 wraps to
// segment 11.
int FortuneWheelManager::SegmentForAngle(float sectorAngle) {
    const float remainder = std::fmod(-(sectorAngle + 1800), 360.0f);
    const int rest = static_cast<int>(remainder);  // 0 for a negative zero too
    // The % operator keeps the sign of a negative number, so 12 is added and the remainder taken
    // again to stay within 0 to 11.
    return ((3 + rest / 30) % 12 + 12) % 12;
}

// "+50" gives 50 and "-20" gives -20; a lone sign, a letter or a number too large for an int gives
// no points, so Award treats the text as a prize.
std::optional<int> FortuneWheelManager::PointsOf(const std::string& segmentText) {
    if (segmentText.size() < 2 || (segmentText[0] != '+' && segmentText[0] != '-')) return std::nullopt;
    int value = 0;
    const char* begin = segmentText.data() + 1;
    const char* end = segmentText.data() + segmentText.size();
    // from_chars accepts a minus sign itself, so without this check "+-5" would pass as a number.
    for (const char* c = begin; c < end; ++c)
        if (*c < '0' || *c > '9') return std::nullopt;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return segmentText[0] == '+' ? value : -value;
}

void FortuneWheelManager::TurnWheel() {
    if (_isStarted || spinCounter >= totalSpinRounds) return;
    if (TurnButton && !TurnButton->interactable) return;
    if (spinPressedSound) spinPressedSound->Play();
    if (wheelSound) wheelSound->Play();
    if (TurnButton) {
        if (auto* picture = TurnButton->GetComponent<ui::Image>(); picture && goOff) picture->sprite = goOff;
        TurnButton->interactable = false;
    }
    _currentLerpRotationTime = 0;
    // drawSector can be replaced from outside, so its result is kept within the twelve entries of
    // _sectorsAngles.
    const int sector = std::clamp(drawSector(), 0, 11);
    _isStarted = true;
    PreviousCoinsAmount = CurrentCoinsAmount;
    CurrentCoinsAmount -= TurnCost;
    // Sector 0 gives -(30 + 1800) = -1830: five full turns and 30 degrees more, in the negative
    // direction.
    _finalAngle = -(_sectorsAngles[static_cast<size_t>(sector)] + 1800);
    if (CoinsDeltaText) CoinsDeltaText->text = "-" + std::to_string(TurnCost);
    Show(CoinsDeltaText, true);
    Show(infoText, false);
    StartCoroutine(HideDeltaLater());
    StartCoroutine(CountCoins());
}

void FortuneWheelManager::Update() {
    if (!_isStarted) return;
    _currentLerpRotationTime += engine::Time::deltaTime();
    if (_currentLerpRotationTime > kSpinSeconds) {
        _isStarted = false;
        // Cuts the overshoot of the last frame, so the easing below yields exactly 1 and the wheel
        // rests on _finalAngle.
        _currentLerpRotationTime = kSpinSeconds;
        // Keeps the same position without the full turns, -1830 becoming -30, as the start of the
        // next spin.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        engine::Log::Info("Wheel stopped at ", _startAngle);
        Award();
        StartCoroutine(HideDeltaLater());
    }
    const float u = _currentLerpRotationTime / kSpinSeconds;
    // Rises from 0 to 1 with no speed at either end, so the wheel starts and stops softly; halfway
    // through the time it is at 0.5.
    const float eased = u * u * u * (u * (6 * u - 15) + 10);
    if (Circle) Circle->rect.localEulerAngles.z = _startAngle + (_finalAngle - _startAngle) * eased;
}

void FortuneWheelManager::Award() {
    // Undoes the sum made in TurnWheel: -(-1830) - 1800 gives 30 again.
    const float landed = -_finalAngle - 1800;  // the sector angle of this spin
    const int index = SegmentForAngle(landed);
    // A segment without a label leaves the text empty: no points and no prize, but the spin still
    // counts.
    const bool known = index < static_cast<int>(allSegmentsText.size()) && allSegmentsText[static_cast<size_t>(index)];
    const std::string text = known ? allSegmentsText[static_cast<size_t>(index)]->text : std::string();
    if (!known) engine::Log::Error("Wheel segment ", index, " has no text in the scene");
    if (const auto points = PointsOf(text)) {
        bonusGameScore += *points;
        if (QuizMngr::Instance) QuizMngr::Instance->UpdateUserBonusScore(bonusGameScore);
    } else if (!text.empty()) {
        RewardGift(index);
        if (GameMngr::Instance) GameMngr::Instance->ReceiveRewardWon(text);
    }
    if (score) {
        score->text = text;
        score->gameObject().SetActive(true);
    }
    engine::Log::Info("angle value ", _startAngle, " rewardIndex ", index, " score ", text);
    StartCoroutine(EndSpin());
}

engine::Routine FortuneWheelManager::EndSpin() {
    ++spinCounter;
    co_await engine::WaitForSeconds(6);
    // With three rounds, the first two spins free the button after six seconds; the third goes on
    // to the end a second later.
    if (spinCounter < totalSpinRounds) {
        Show(infoText, true);
        Show(score, false);
        if (TurnButton) TurnButton->interactable = true;
        co_return;
    }
    co_await engine::WaitForSeconds(1);
    GameOver();
    if (GameMngr::Instance) GameMngr::Instance->EndBonusGame();
}

engine::Routine FortuneWheelManager::HideDeltaLater() {
    co_await engine::WaitForSeconds(3);
    Show(CoinsDeltaText, false);
}

engine::Routine FortuneWheelManager::CountCoins() {
    float elapsed = 0;
    while (elapsed < 0.5f) {
        co_await engine::WaitForEndOfFrame();
        // Twice the elapsed time reaches 1 at half a second. From 1000 to 700 coins, 0.25 s shows
        // 1000 - 300 * 0.5 = 850.
        const float shown = PreviousCoinsAmount + (CurrentCoinsAmount - PreviousCoinsAmount) * 2 * elapsed;
        if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(static_cast<int>(std::floor(shown)));
        elapsed += engine::Time::deltaTime();
    }
    // The last frame of the loop may stop short of the target, so the exact amount is set here.
    // With both amounts equal, a later run counts nothing until a new turn is paid for.
    PreviousCoinsAmount = CurrentCoinsAmount;
    if (CurrentCoinsText) CurrentCoinsText->text = std::to_string(CurrentCoinsAmount);
}

void FortuneWheelManager::GameOver() {
    if (Registration::Instance) Registration::Instance->SaveRegisteredPlayerToFile();
}

void FortuneWheelManager::RewardGift(int type) {
    Show(CoinsDeltaText, true);
    if (type < 0 || type >= static_cast<int>(allSegmentsText.size()) || !allSegmentsText[static_cast<size_t>(type)]) {
        engine::Log::Error("Gift segment ", type, " is not on the wheel");
        return;
    }
    const std::string& gift = allSegmentsText[static_cast<size_t>(type)]->text;
    if (finalScoreTxt) finalScoreTxt->text = gift;
    if (Registration::Instance) Registration::Instance->FinalReward(gift);
    StartCoroutine(CountCoins());
}
