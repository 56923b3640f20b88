/*
 * Runs the registration form and the picture viewer from the stored mode choice to the start of
 * play. SetupGameMode opens one of the two; while the form is open, FixedUpdate unlocks the submit
 * button from the fields, the consent and regBtnPressed. Submitting builds the user record and
 * goes straight on through ApprovalGrantedForPlaying to StartPlaying, which publishes the record
 * on the message broker. Broker messages can also show the waiting view or grant approval. Awake
 * must settle which copy is kept before the others rely on Instance.
 */
#include "room/RegistrationMngr.h"

#include <charconv>

#include "content/GDRPScreenCtrl.h"
#include "platform/device/SleepSetting.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/ui/Focus.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Prefs.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/EventSystem.h"
#include "presentation/SFXManager.h"
#include "presentation/TutorialMngr.h"
#include "quiz/RXMsg.h"
#include "room/EmailCheck.h"

engine::Ref<RegistrationMngr> RegistrationMngr::Instance;

namespace {

// A whole number, or 0 when the text is not one.
int AgeOf(const std::string& text) {
    int age = 0;
    // The parse must use up the whole text: "42" gives 42, while "42 ", "4x", an empty text and a
    // number too large for int give 0. A minus sign is accepted, so "-3" gives -3.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), age);
    return error == std::errc() && end == text.data() + text.size() ? age : 0;
}

}  // namespace

void RegistrationMngr::Awake() {
    // The kept instance's references point into the scene it was built with; once that scene is
    // reloaded they read empty, and the mode buttons of the new scene would open nothing.
    if (Instance && Instance.get() != this) Instance->TakeSceneData(*this);
    // The scene data was handed over above, because this call removes the second copy's object and
    // returns false for it.
    if (!engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesObject)) return;
    // Only a root object is marked to survive scene loads; under a parent, its lifetime follows
    // that parent.
    if (!gameObject().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void RegistrationMngr::TakeSceneData(const RegistrationMngr& copy) {
    // A reference the copy has not set leaves the kept one as it is. A new scene reference in the
    // class needs its own line below, or it still points into the unloaded scene after a reload.
    const auto take = [](auto& kept, const auto& fresh) {
        if (fresh) kept = fresh;
    };
    take(registrationCanvas, copy.registrationCanvas);
    take(registrationView, copy.registrationView);
    take(waitingApprovalView, copy.waitingApprovalView);
    take(serverWaitingCanvas, copy.serverWaitingCanvas);
    take(threatsViewCanvas, copy.threatsViewCanvas);
    take(threatsViewMngrRef, copy.threatsViewMngrRef);
    take(nameInput, copy.nameInput);
    take(emailInput, copy.emailInput);
    take(ageInput, copy.ageInput);
    take(invalidTxt, copy.invalidTxt);
    take(submitBtn, copy.submitBtn);
    take(tutorialMngrRef, copy.tutorialMngrRef);
}

void RegistrationMngr::Start() {
    device::SleepSetting::KeepScreenAwake(true);
    rx::MessageBroker::Default()
        .Receive<RXMsg>([this](const RXMsg& msg) {
            if (msg.msgID() == MSG_ID::APPROVAL_GRANTED_TO_START_PLAYING) ApprovalGrantedForPlaying();
            if (msg.msgID() != MSG_ID::REGSTRATN_SUCCESS) return;
            // Data that is not a bool reads as null and is ignored, which keeps it apart from a
            // real false, logged as a refused registration.
            const auto registered = msg.data().As<bool>();
            if (!registered) return;
            if (*registered) {
                engine::Log::Info("User Registered");
                WaitForApproval();
            } else {
                engine::Log::Info("User Can't Register");
            }
        })
        .AddTo(*this);
}

void RegistrationMngr::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Tab)) return;
    ui::FocusNext(nameInput, emailInput, ageInput);
}

void RegistrationMngr::FixedUpdate() {
    if (!submitBtn) return;
    // Without the consent screen's instance there is no consent, so the button stays locked.
    const bool consent = GDRPScreenCtrl::Instance && GDRPScreenCtrl::Instance->isGDRPSelected;
    submitBtn->interactable = FieldsValid() && !regBtnPressed && consent;
}

// Also switches the invalid-address note, so the check has a visible effect. An empty address
// returns before the note is touched and leaves it as it was.
bool RegistrationMngr::FieldsValid() {
    if (!emailInput || emailInput->text().empty()) return false;
    const bool valid = ValidateEmailAddress(emailInput->text());
    // Equal values mean the note is wrong: shown for a valid address or hidden for an invalid one.
    // SetActive thus runs only on a change, though this is asked on each physics step.
    if (invalidTxt && invalidTxt->gameObject().activeSelf() == valid) invalidTxt->gameObject().SetActive(!valid);
    if (!valid) return false;
    return nameInput && !nameInput->text().empty() && ageInput && !ageInput->text().empty();
}

void RegistrationMngr::SetupGameMode() {
    const std::string mode = io::Prefs::GetString("SelectedMode");
    if (mode.empty() || mode == "GameMode")
        ShowRegistrationView();
    else if (mode == "ShowThreats")
        ShowImageViewer();
    // Runs for an unknown mode too, which opens neither view.
    ui::SetActive(serverWaitingCanvas, false);
}

void RegistrationMngr::ShowRegistrationView() {
    // A form already open is left alone, so a repeated call does not clear regBtnPressed or switch
    // back from the waiting view.
    if (registrationCanvas && registrationCanvas->activeSelf()) return;
    // The form is shown afresh: whoever uses it next, another player on this device too, can submit it.
    regBtnPressed = false;
    ui::SetActive(registrationCanvas, true);
    ui::SetActive(registrationView, true);
    ui::SetActive(waitingApprovalView, false);
}

void RegistrationMngr::HideRegistrationView() {
    ui::SetActive(registrationCanvas, false);
    ui::SetActive(registrationView, false);
    ui::SetActive(waitingApprovalView, false);
}

void RegistrationMngr::ShowImageViewer() {
    if (threatsViewCanvas && threatsViewCanvas->activeInHierarchy()) return;
    ui::SetActive(threatsViewMngrRef, true);
    ui::SetActive(threatsViewCanvas, true);
}

void RegistrationMngr::HideImageViewer() {
    if (!threatsViewCanvas || !threatsViewCanvas->activeInHierarchy()) return;
    ui::SetActive(threatsViewCanvas, false);
    ui::SetActive(threatsViewMngrRef, false);
}

void RegistrationMngr::WaitForApproval() {
    ui::SetActive(registrationView, false);
    ui::SetActive(waitingApprovalView, true);
}

void RegistrationMngr::SubmitRegisterBtnClick() {
    if (SFXManager::Instance) SFXManager::Instance->PlayOneShotSound(SFXManager::SoundTrack::RegistrationBtn, false);
    // A missing input field counts as empty text, which gives an age of 0.
    user = std::make_shared<User>(nameInput ? nameInput->text() : "", emailInput ? emailInput->text() : "",
                                  AgeOf(ageInput ? ageInput->text() : ""), nullptr);
    // FixedUpdate reads this flag and keeps the button locked until ShowRegistrationView clears
    // it.
    regBtnPressed = true;
    ApprovalGrantedForPlaying();
}

void RegistrationMngr::ApprovalGrantedForPlaying() {
    ui::SetActive(registrationView, false);
    ui::SetActive(waitingApprovalView, false);
    ui::SetActive(registrationCanvas, false);
    StartPlaying();
}

void RegistrationMngr::StartPlaying() {
    // Approval can arrive by message before a form was submitted; without a user nothing is
    // published.
    if (user) rx::MessageBroker::Default().Publish(RXMsg::Create(this, MSG_ID::SET_USER_STATS_ATSTART, user));
}
