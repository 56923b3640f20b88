#pragma once
// The mode choice and its registration form (name, e-mail, age), kept across scene loads. The form
// hands the player's record to the question round; the other mode opens a picture viewer.
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "quiz/User.h"

class TutorialMngr;

class RegistrationMngr : public engine::Component {
public:
    // A second copy hands its scene data to the kept instance, then removes its whole object.
    static engine::Ref<RegistrationMngr> Instance;

    // Scene data.
    engine::Ref<engine::GameObject> registrationCanvas, registrationView, waitingApprovalView, serverWaitingCanvas;
    engine::Ref<engine::GameObject> threatsViewCanvas, threatsViewMngrRef;
    engine::Ref<ui::InputField> nameInput, emailInput, ageInput;
    engine::Ref<ui::Text> invalidTxt;
    engine::Ref<ui::Button> submitBtn;
    engine::Ref<TutorialMngr> tutorialMngrRef;  // read by the tutorial video's end watcher

    bool regBtnPressed = false;  // set at submit, cleared when the form is shown again
    std::shared_ptr<User> user;

    RegistrationMngr() = default;
    RegistrationMngr(const RegistrationMngr&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void SetupGameMode();
    void SubmitRegisterBtnClick();
    void ShowRegistrationView();
    void HideRegistrationView();
    void ShowImageViewer();
    void HideImageViewer();
    void WaitForApproval();
    void ApprovalGrantedForPlaying();
    void StartPlaying();
    bool FieldsValid();

private:
    // Takes over every scene reference that `copy` has set: a reloaded scene's form and viewer
    // replace those of the unloaded scene.
    void TakeSceneData(const RegistrationMngr& copy);
};
