#include "scenes/BonusWheelScreen.h"

#include <cmath>

#include "platform/ui/InputField.h"
#include "quiz/FortuneWheelManager.h"
#include "quiz/Registration.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

const char* kSegments[12] = {"+50", "-20", "+10", "T-shirt", "+30", "-10", "Mug", "+20", "+100", "-30", "Cap", "+40"};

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

    auto* circle = Centred("Circle", s.panel, 860, 860, 0, -60);
    AddImage(*circle, kSky, Artwork::Disc());
    std::vector<engine::Ref<ui::Text>> segments;
    for (int i = 0; i < 12; ++i) {
        // Segment i sits at 90 + 30 i degrees on the disc, so a rotation of 30 k brings the k-th under the pointer.
        const float angle = (90.0f + 30.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        auto* slot = Centred("Segment" + std::to_string(i), circle, 220, 80, 300 * std::cos(angle), -300 * std::sin(angle));
        slot->rect.localEulerAngles.z = 30.0f * static_cast<float>(i);
        segments.emplace_back(AddLabel(*slot, kSegments[i], 40, kWhite));
    }
    auto* pointer = Centred("Pointer", s.panel, 60, 90, 0, -520);
    AddImage(*pointer, kGold, Artwork::Disc());

    auto* turn = Box("Turn", s.panel, 340, 1500, 400, 140);
    auto* button = AddButton(*turn, kGold, Caption{"spinBtnTxt"}, 52, kInk);
    auto* score = AddLabel(*Box("Won", s.panel, 0, 1660, 1080, 100), "", 56, kGold);
    score->gameObject().SetActive(false);
    auto* info = AddLabel(*Box("Info", s.panel, 0, 1660, 1080, 100), Caption{"spinInfoTxt"}, 40, kWhite);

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
    engine::Ref<FortuneWheelManager> wheel(s.wheel);
    button->onClick.Add([wheel] {
        if (wheel) wheel->TurnWheel();
    });

    auto* formObject = Box("PlayerForm", s.panel, 90, 500, 900, 760);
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
    start->onClick.Add([form] {
        if (form) form->ClickStartBtn();
    });
    return s;
}

}  // namespace scenes
