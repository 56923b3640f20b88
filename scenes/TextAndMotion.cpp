/*
 * Attaches small text and motion behaviours to objects that other builders have already made, so
 * it runs after the game and registration screens exist. The name label and the registration
 * canvas are used unchecked and must be there. A missing panel, caption, title or hint only loses
 * its own effect.
 */
#include "scenes/TextAndMotion.h"

#include "presentation/CutSentence.h"
#include "presentation/Fader.h"
#include "presentation/UIAnimController.h"
#include "presentation/UnderlineTest.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

void Animate(engine::GameObject* element, UIAnimController::AnimationStyle style) {
    if (element) element->AddComponent<UIAnimController>()->thisAnimStyle = style;
}

}  // namespace

void AddTextAndMotion(const GameScreens& screens, const RegistrationScreens& entry) {
    using Style = UIAnimController::AnimationStyle;
    screens.nameLabel->gameObject().AddComponent<CutSentence>();
    Animate(screens.rulesPanel, Style::Popup);
    Animate(screens.endSessionPanel, Style::Popup);
    Animate(screens.finalScoreCaption, Style::PunchAnim);
    Animate(screens.starSheet, Style::JumpAnim);

    engine::GameObject& registration = *entry.registrationCanvas;
    if (engine::GameObject* title = registration.FindChild("Title")) {
        // The line's own text starts empty; UnderlineTest gets the title's text component as its
        // source, not a copied string.
        auto* underline = AddLabel(*Box("TitleUnderline", &registration, 0, 290, 1080, 30), "", 24, palette::kGold)
                              ->gameObject()
                              .AddComponent<UnderlineTest>();
        underline->sourceTxt = title->GetComponent<ui::Text>();
    }
    if (engine::GameObject* hint = registration.FindChild("PlayersList/WaitCaption"))
        hint->AddComponent<Fader>()->textToFade = hint->GetComponent<ui::Text>();
}

}  // namespace scenes
