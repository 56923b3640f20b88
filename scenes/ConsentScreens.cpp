/*
 * Builds the terms and privacy views, both hidden, and the two link buttons that open them. The
 * links sit in the caller's consent block, outside the hidden views, so they can be pressed while
 * no text is showing. Each button only calls the consent controller, through a reference tested
 * first, and the controller receives the views and their text labels in its fields.
 */
#include "scenes/ConsentScreens.h"

#include "content/GDRPScreenCtrl.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

constexpr const char* kTermsText =
    "Terms of use\n\nYou play Quillora for fun. Answer honestly, be kind to the other players and do not "
    "share another player's details. Prizes of the bonus wheel are sent to the e-mail address you give.";
constexpr const char* kPrivacyText =
    "Privacy policy\n\nWe keep your name, e-mail address and division for the session report of this "
    "room and for sending prizes. Nothing else about you leaves this device.";

// One full-screen view with its text and a Close button.
engine::GameObject* TextView(const std::string& name, engine::GameObject* canvas, const char* text,
                             engine::Ref<ui::Text>& label, std::function<void()> close) {
    auto* view = Hidden(Fill(name, canvas));
    AddImage(*view, kWhite);
    // The text ends at 1640, leaving 60 units above the Close button. The label goes back through
    // the reference parameter, so one call fills two controller fields.
    label = Label("Text", Box("TextBox", view, 60, 80, 960, 1560), text, 36, kInk, ui::TextAnchor::UpperLeft);
    ButtonIn(view, "Close", 340, 1700, 400, Caption{"closeBtnTxt"}, kInk, std::move(close));
    return view;
}

}  // namespace

void BuildConsentScreens(engine::GameObject& canvas, engine::GameObject& consentBlock, GDRPScreenCtrl& consent) {
    engine::Ref<GDRPScreenCtrl> ref(&consent);
    // Parent and views are hidden separately: a text shows only when both are active.
    auto* views = Hidden(Fill("ConsentCanvas", &canvas));
    consent.GDPRCanvas = views;
    consent.termsOfUseTextViewGO = TextView("TermsOfUse", views, kTermsText, consent.termsAndConditionsText, [ref] {
        if (ref) ref->CloseTermsOfUseScreen();
    });
    consent.privacyPolicyTextViewGO = TextView("PrivacyPolicy", views, kPrivacyText, consent.privacyPolicyText, [ref] {
        if (ref) ref->ClosePrivacyPolicyScreen();
    });
    // Two 380-wide links with a gap of 30 fill the 790.
    auto* links = Box("Links", &consentBlock, 110, 100, 790, 60);
    AddButton(*Box("Terms", links, 0, 0, 380, 60), kSky, Caption{"termsBtnTxt"}, 38, kWhite)->onClick.Add([ref] {
        if (ref) ref->OpenTermsOfUseScreen();
    });
    AddButton(*Box("Privacy", links, 410, 0, 380, 60), kSky, Caption{"privacyBtnTxt"}, 38, kWhite)->onClick.Add([ref] {
        if (ref) ref->OpenPrivacyPolicyScreen();
    });
}

}  // namespace scenes
