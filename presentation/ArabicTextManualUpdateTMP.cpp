/*
 * Records the label's alignment on waking and has one handler answer both language and campaign
 * picks, while Start settles the first display.
 */
#include "presentation/ArabicTextManualUpdateTMP.h"

#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "presentation/ArabicText.h"

void ArabicTextManualUpdateTMP::Awake() {
    if (!txt) txt = GetComponent<ui::RichText>();
    // Read before the handlers are registered, so it is the alignment from before any pick.
    if (txt) initAlignment = txt->alignment;
    UpdateAPIManager::onLangChanged.Listen(*this, [this](const std::string&) { OnPick(); });
    UpdateAPIManager::onCampaignChanged.Listen(*this, [this](const std::string&) { OnPick(); });
}

void ArabicTextManualUpdateTMP::Start() {
    if (!txt) return;
    if (isInputField) {
        if (!arabic::IsArabicSelected()) txt->alignment = initAlignment;
        return;
    }
    engine::Log::Info("xs.enabled = false");
    if (txt->enabled()) txt->SetEnabled(false);
}

void ArabicTextManualUpdateTMP::OnPick() {
    if (!txt) return;
    // Arabic refreshes `Text` and leaves the alignment alone; another language does the reverse,
    // except on a label whose name carries the copy mark.
    if (arabic::IsArabicSelected())
        Text = txt->text;
    else if (!arabic::IsCopyName(txt->gameObject().name))
        txt->alignment = initAlignment;
}
