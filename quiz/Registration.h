#pragma once
// The wheel-player form (name, e-mail, mobile) and the local log of wheel results,
// "SpinningPlayers.csv" in the data folder.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

class Registration : public engine::Component {
public:
    static engine::Ref<Registration> Instance;  // a second copy removes only itself
    static constexpr const char* kHeader = "Name,Email,Mobile,Reward,Date,Time";

    // Scene data.
    engine::Ref<ui::InputField> nameInput, emailInput, mobileInput;
    engine::Ref<ui::Button> startBtn;
    engine::Ref<engine::GameObject> registrationGO;

    Registration() = default;
    Registration(const Registration&) = delete;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ClickStartBtn();
    void ClickStartNewGame();
    void SaveRegisteredPlayerToFile();

    const std::string& UserName() const { return userName; }
    const std::string& Email() const { return email; }
    const std::string& Mobile() const { return mobile; }
    const std::string& FinalReward() const { return finalReward; }
    void FinalReward(std::string reward) { finalReward = std::move(reward); }
    const std::string& PlayerFilePath() const { return playerFilePath; }

    // One CSV field: quoted as RFC 4180 asks, and a leading =, +, -, @, tab or carriage return
    // prefixed with ' so a spreadsheet shows it instead of running it.
    static std::string CsvField(const std::string& value);

private:
    std::string playerFilePath;
    std::string userName, email, mobile, finalReward;
    bool isStarted = false;
};
