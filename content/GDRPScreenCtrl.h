#pragma once
// The terms-and-privacy consent: the toggle that gates the player forms, the two full-screen views of
// the terms of use and the privacy policy, their texts per language (downloaded with the content,
// stored in the content tree) and the scene's own texts as fallback.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/net/http/HttpClient.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class GDRPScreenCtrl : public engine::Component {
public:
    static engine::Ref<GDRPScreenCtrl> Instance;  // a second copy removes only itself
    // A downloaded text larger than this is refused and the earlier file kept.
    static constexpr size_t kMaxTextBytes = 512 * 1024;

    bool isGDRPSelected = false;  // the consent toggle's state, not stored
    // Scene data.
    engine::Ref<ui::Toggle> consentToggle;
    engine::Ref<engine::GameObject> GDPRCanvas, termsOfUseTextViewGO, privacyPolicyTextViewGO;
    engine::Ref<ui::Text> termsAndConditionsText, privacyPolicyText;  // may be absent

    std::string defaultTermsAndConditions, defaultPrivacyPolicy;  // the labels' texts at the first set-up

    void Awake() override;
    void Start() override;

    // Computes the folders and links and shows the stored language; runs whenever the content paths are.
    void init();
    void ChangeGDPRLang(const std::string& lang);
    void ChangeTermsAndConditionsLang(const std::string& lang);
    void ChangePrivacyPolicyLang(const std::string& lang);
    std::string ReadTextFromFile(const std::string& path);
    // The ten texts (terms and privacy of each language), one request at a time.
    engine::Routine DownloadGdrpDataFromServer();
    engine::Routine DownloadTextFile(std::string downloadlink, std::string saveLocalFilePath);
    // Bound to the consent toggle: consent follows its state.
    void SelectGDRPCheckMark(bool isOn);
    void OpenTermsOfUseScreen();
    void CloseTermsOfUseScreen();
    void OpenPrivacyPolicyScreen();
    void ClosePrivacyPolicyScreen();

    const std::string& TermsAndConditionsLocalFolder() const { return termsAndConditionsLocalFolder; }
    const std::string& PrivacyPolicyLocalFolder() const { return privacyPolicyLocalFolder; }

private:
    void ShowText(const engine::Ref<ui::Text>& label, const std::string& folder, const std::string& fallback,
                  const std::string& lang);
    void ShowView(const engine::Ref<engine::GameObject>& view, bool show);

    std::string termsAndConditionsLocalFolder, privacyPolicyLocalFolder;
    std::string downloadTermsAndConditionsLink, downloadPrivacyPolicyLink;
    bool setUpOnce_ = false;
    std::unique_ptr<net::HttpClient> http_;
};
