#include "scenes/BonusWheelScreen.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ui/InputField.h"
#include "presentation/FitInParent.h"
#include "quiz/FortuneWheelManager.h"
#include "quiz/Registration.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneSounds.h"

namespace scenes {
namespace {

using namespace palette;

const char* kSegments[12] = {"+50", "-20", "+10", "T-shirt", "+30", "-10", "Mug", "+20", "+100", "-30", "Cap", "+40"};
// Twelve light hues, one per segment, for dark text.
const std::vector<media::Color> kSegmentColours = {
    {1.0f, 0.62f, 0.6f, 1},  {1.0f, 0.76f, 0.5f, 1},  {1.0f, 0.9f, 0.45f, 1},  {0.84f, 0.95f, 0.5f, 1},
    {0.62f, 0.92f, 0.6f, 1}, {0.5f, 0.9f, 0.8f, 1},   {0.52f, 0.86f, 0.98f, 1}, {0.62f, 0.74f, 1.0f, 1},
    {0.76f, 0.66f, 1.0f, 1}, {0.9f, 0.64f, 0.98f, 1}, {1.0f, 0.64f, 0.84f, 1}, {0.85f, 0.8f, 0.72f, 1}};
constexpr float kDiscSide = 860;
constexpr float kPointerRoom = 100;  // above the disc

// An object anchored to the middle of its parent's foot, `bottom` units above it.
engine::GameObject* AtFoot(const std::string& name, engine::GameObject* parent, float bottom, float width, float height) {
    auto* object = engine::GameObject::Create(name, parent);
    object->rect.anchorMin = object->rect.anchorMax = object->rect.pivot = {0.5f, 0};
    object->rect.anchoredPosition = {0, bottom};
    object->rect.sizeDelta = {width, height};
    return object;
}

// Where segment k's centre sits on the disc at rest, counter-clockwise from the right. A spin ends at the
// rotation -(s + 1800), a clockwise turn of s, and pays segment (3 - s/30) mod 12: so segment k lies a
// turn of 30 (3 - k) before the top, where the pointer is.
float SegmentDegrees(int k) { return 90.0f + 30.0f * static_cast<float>(3 - k); }

}  // namespace

BonusWheelScreen BuildBonusWheel(engine::GameObject& canvas) {
    BonusWheelScreen s;
    s.panel = Fill("BonusGame", &canvas);
    s.panel->SetActive(false);
    AddImage(*s.panel, kNight);
    AddLabel(*Box("Title", s.panel, 0, 120, 1080, 120), Caption{"bonusWheelTitleTxt"}, 72, kGold);
    auto* coins = AddLabel(*Box("Coins", s.panel, 640, 250, 380, 80), "1000", 48, kGold, ui::TextAnchor::MiddleRight);
    auto* delta = AddLabel(*Box("CoinsDelta", s.panel, 640, 330, 380, 70), "", 40, kWhite, ui::TextAnchor::MiddleRight);
    delta->gameObject().SetActive(false);

    // The wheel and its pointer fill the room between the coins and the spin control, scaled down as one
    // drawing when the window is shorter than a phone's (a 3:4 tablet).
    auto* room = Fill("WheelRoom", s.panel);
    room->rect.sizeDelta = {-40, -(280 + 500)};
    room->rect.anchoredPosition = {0, (500 - 280) / 2.0f};
    auto* wheelDrawing = Centred("Wheel", room, kDiscSide, kDiscSide + kPointerRoom);
    wheelDrawing->AddComponent<FitInParent>();
    auto* circle = Centred("Circle", wheelDrawing, kDiscSide, kDiscSide, 0, kPointerRoom / 2);
    AddImage(*circle, kWhite, Artwork::Pie(static_cast<int>(kDiscSide), kSegmentColours, SegmentDegrees(0), -30));
    std::vector<engine::Ref<ui::Text>> segments;
    for (int k = 0; k < 12; ++k) {
        // Along the rim, upright when the segment is under the pointer.
        const float degrees = SegmentDegrees(k);
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        auto* slot = Centred("Segment" + std::to_string(k), circle, 220, 80, 300 * std::cos(radians), -300 * std::sin(radians));
        slot->rect.localEulerAngles.z = degrees - 90;
        segments.emplace_back(AddLabel(*slot, kSegments[k], 44, kInk));
    }
    auto* pointer = Centred("Pointer", wheelDrawing, 70, 96, 0, kPointerRoom / 2 - kDiscSide / 2 - 10);
    AddImage(*pointer, kGold, Artwork::Pointer())->raycastTarget = false;

    auto* turn = AtFoot("Turn", s.panel, 280, 400, 140);
    auto* button = AddButton(*turn, kGold, Caption{"spinBtnTxt"}, 52, kInk);
    button->interactable = false;  // until the player form is sent
    auto* score = AddLabel(*AtFoot("Won", s.panel, 160, 1080, 100), "", 56, kGold);
    score->gameObject().SetActive(false);
    auto* info = AddLabel(*AtFoot("Info", s.panel, 160, 1080, 100), Caption{"spinInfoTxt"}, 40, kWhite);

    s.wheel = s.panel->AddComponent<FortuneWheelManager>();
    s.wheel->TurnButton = button;
    s.wheel->Circle = circle;
    s.wheel->CurrentCoinsText = coins;
    s.wheel->CoinsDeltaText = delta;
    s.wheel->score = score;
    s.wheel->finalScoreTxt = score;
    s.wheel->infoText = info;
    s.wheel->allSegmentsText = segments;
    s.wheel->goOff = Artwork::RoundedPanel();
    s.wheel->spinPressedSound = SoundSource("SpinPressed", *s.panel, SoundClip("Wheel/press"));
    s.wheel->wheelSound = SoundSource("WheelTurn", *s.panel, SoundClip("Wheel/turn"));
    engine::Ref<FortuneWheelManager> wheel(s.wheel);
    button->onClick.Add([wheel] {
        if (wheel) wheel->TurnWheel();
    });

    auto* formObject = Centred("PlayerForm", s.panel, 900, 760, 0, -100);
    AddImage(*formObject, {0.14f, 0.2f, 0.4f, 0.98f}, Artwork::RoundedPanel());
    AddLabel(*Box("Title", formObject, 0, 30, 900, 90), Caption{"yourDetailsTxt"}, 48, kWhite);
    s.form = s.panel->AddComponent<Registration>();
    const auto field = [formObject](const char* name, float y, const LabelText& hint, ui::InputContentType type) {
        return AddInputField(*Box(name, formObject, 60, y, 780, 110), hint, 40, type);
    };
    ui::InputField* name = field("Name", 150, Caption{"prizeNameHintTxt"}, ui::InputContentType::Standard);
    ui::InputField* email = field("Email", 290, Caption{"emailHintTxt"}, ui::InputContentType::EmailAddress);
    ui::InputField* mobile = field("Mobile", 430, Caption{"mobileHintTxt"}, ui::InputContentType::Standard);
    auto* start = AddButton(*Box("Start", formObject, 250, 600, 400, 120), kGold, Caption{"startBtnTxt"}, 48, kInk);
    start->interactable = false;
    s.form->nameInput = name;
    s.form->emailInput = email;
    s.form->mobileInput = mobile;
    s.form->startBtn = start;
    s.form->registrationGO = formObject;
    engine::Ref<Registration> form(s.form);
    engine::Ref<ui::Button> spin(button);
    start->onClick.Add([form, spin] {
        if (!form) return;
        form->ClickStartBtn();
        if (spin) spin->interactable = true;
    });
    return s;
}

}  // namespace scenes
