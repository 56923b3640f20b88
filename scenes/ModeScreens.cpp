#include "scenes/ModeScreens.h"

#include "content/GDRPScreenCtrl.h"
#include "room/LoaderRotation.h"
#include "room/RegistrationMngr.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

// A control of the registration manager. It calls the kept instance: the copy built with a reloaded
// scene hands that instance its views and then removes itself.
void Bind(ui::Button& button, void (RegistrationMngr::*step)()) {
    button.onClick.Add([step] {
        if (auto* kept = RegistrationMngr::Instance.get()) (kept->*step)();
    });
}

// A full-screen view over the registration canvas, hidden until its mode opens it. As the canvas's
// last child it covers the canvas's controls, goes when the game replaces the canvas, and stays under
// the lobby's popups, which are the canvas's later siblings.
engine::GameObject* View(const std::string& name, engine::GameObject& registrationCanvas, const LabelText& title) {
    auto* view = Hidden(Fill(name, &registrationCanvas));
    AddImage(*view, kNight);
    AddLabel(*Box("Title", view, 0, 160, 1080, 140), title, 72, kGold);
    return view;
}

// Keeps two toggles on the same state, whichever of them the player flips.
void Mirror(ui::Toggle& a, ui::Toggle& b) {
    const auto follow = [](ui::Toggle& follower) {
        return [ref = engine::Ref<ui::Toggle>(&follower)](bool on) {
            if (ref) ref->SetIsOn(on);
        };
    };
    a.onValueChanged.Add(follow(b));
    b.onValueChanged.Add(follow(a));
}

void BuildForm(engine::GameObject& registrationCanvas, RegistrationMngr& mngr, GDRPScreenCtrl& consent) {
    auto* canvas = View("QuizRegistration", registrationCanvas, Caption{"quizRegistrationTxt"});
    mngr.registrationCanvas = canvas;

    // The same rows as the lobby's player form, with the age in place of the division.
    auto* form = Box("Form", canvas, 0, 420, 1080, 800);
    mngr.registrationView = form;
    const auto field = [form](const char* name, float y, const LabelText& hint, ui::InputContentType type, int limit) {
        auto* input = AddInputField(*Box(name, form, 90, y, 900, 120), hint, 44, type);
        input->characterLimit = limit;
        return input;
    };
    mngr.nameInput = field("Name", 0, Caption{"nameHintTxt"}, ui::InputContentType::Standard, 40);
    mngr.emailInput = field("Email", 160, Caption{"emailHintTxt"}, ui::InputContentType::EmailAddress, 40);
    mngr.ageInput = field("Age", 320, Caption{"ageHintTxt"}, ui::InputContentType::IntegerNumber, 3);
    auto* invalid = Hidden(Box("InvalidEmail", form, 90, 285, 900, 40));
    mngr.invalidTxt = AddLabel(*invalid, Caption{"invalidEmailTxt"}, 30, kRed, ui::TextAnchor::MiddleLeft);

    auto* row = Box("Consent", form, 90, 500, 900, 100);
    auto* toggle = AddToggle(*Box("Toggle", row, 0, 10, 80, 80));
    AddLabel(*Box("Text", row, 110, 0, 790, 100), Caption{"readPrivacyTxt"}, 34, kWhite,
             ui::TextAnchor::MiddleLeft);
    if (consent.consentToggle) Mirror(*toggle, *consent.consentToggle);

    auto* submit = AddButton(*Box("Register", form, 240, 660, 600, 140), kGold, Caption{"registerBtnTxt"}, 56, kInk);
    submit->interactable = false;
    mngr.submitBtn = submit;
    Bind(*submit, &RegistrationMngr::SubmitRegisterBtnClick);

    auto* waiting = Hidden(Box("WaitingApproval", canvas, 0, 420, 1080, 500));
    AddLabel(*Box("Message", waiting, 0, 0, 1080, 140), Caption{"waitingApprovalTxt"}, 52, kWhite);
    auto* spinner = Centred("Spinner", waiting, 120, 120, 0, 60);
    AddImage(*spinner, kGold, Artwork::Tick());
    spinner->AddComponent<LoaderRotation>()->speed = 6;
    mngr.waitingApprovalView = waiting;

    // Back to the registration canvas, whose player form leads into a room.
    Bind(*AddButton(*Box("Back", canvas, 340, 1400, 400, 120), kSky, Caption{"backBtnTxt"}, 44, kWhite),
         &RegistrationMngr::HideRegistrationView);
}

void BuildViewer(engine::GameObject& registrationCanvas, RegistrationMngr& mngr,
                 const std::vector<std::shared_ptr<media::Sprite>>& pictures) {
    auto* viewer = View("PictureViewer", registrationCanvas, Caption{"picturesModeBtnTxt"});
    mngr.threatsViewCanvas = viewer;
    // Two columns of tiles; the viewer has no behaviour of its own, so it needs no manager object.
    auto* grid = Box("Grid", viewer, 110, 340, 860, 1320);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const float x = static_cast<float>(i % 2) * 460, y = static_cast<float>(i / 2) * 440;
        auto* tile = Box("Picture" + std::to_string(i + 1), grid, x, y, 400, 400);
        AddImage(*tile, {0.14f, 0.2f, 0.4f, 1}, Artwork::RoundedPanel());
        AddImage(*Centred("Image", tile, 320, 320), kWhite, pictures[i])->preserveAspect = true;
    }
    Bind(*AddButton(*Box("Close", viewer, 340, 1700, 400, 120), kSky, Caption{"closeBtnTxt"}, 44, kWhite),
         &RegistrationMngr::HideImageViewer);
}

}  // namespace

void BuildModeScreens(engine::GameObject& registrationCanvas, RegistrationMngr& mngr, GDRPScreenCtrl& consent,
                      const std::vector<std::shared_ptr<media::Sprite>>& pictures) {
    BuildForm(registrationCanvas, mngr, consent);
    BuildViewer(registrationCanvas, mngr, pictures);
}

}  // namespace scenes
