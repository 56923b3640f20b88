// The campaign and language choice: the two lists, the stored selection and the campaign-loaded line.
#include <algorithm>

#include "content/ContentSelection.h"
#include "content/InterfaceText.h"
#include "content/UITextHolder.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/io/Prefs.h"
#include "platform/io/SafeName.h"

namespace {

// These two keys hold the last announced picks, apart from the current selection keys, so that
// IsNewPick can tell a real change from the same choice made again.
constexpr const char* kLastSelectedCampaignPrefs = "LastSelectedCampaignPrefs";
constexpr const char* kLastSelectedLanguagePrefs = "LastSelectedLanguagePrefs";
constexpr const char* kCampaignUpdated = "CampaignUpdated";
constexpr double kLoadedLineSeconds = 6;

// Text that is not in the list gives 0, the same as the first entry, so a list always has a valid
// position to show. In {"en", "es"}, "es" gives 1 and "fr" gives 0.
int IndexOf(const std::vector<std::string>& options, const std::string& text) {
    const auto found = std::find(options.begin(), options.end(), text);
    return found == options.end() ? 0 : static_cast<int>(found - options.begin());
}

// True when the pick differs from the last announced one (and then remembers it).
bool IsNewPick(const char* lastKey, const char* currentKey) {
    const std::string current = io::Prefs::GetString(currentKey);
    // The HasKey test makes the very first pick count as new even if its text is empty. With "A"
    // remembered, picking "B" stores "B" and returns true; picking "B" again returns false.
    if (io::Prefs::HasKey(lastKey) && io::Prefs::GetString(lastKey) == current) return false;
    io::Prefs::SetString(lastKey, current);
    return true;
}

// The reload is a routine started on the parser itself, and this call does not wait for it.
// Without a parser nothing is reloaded.
void ReloadStoredContent() {
    if (UpdateDataParser::Instance) UpdateDataParser::Instance->StartCoroutine(UpdateDataParser::Instance->CheckCampaignFile());
}

}  // namespace

// Rebuilds both lists from the held document and fills in a stored campaign or language that is
// still empty. The language list is cleared before the document is checked, so without campaigns
// it ends up empty while the campaign list keeps its entries.
void UpdateAPIManager::FillDropDownValues() {
    if (languageDropDown) languageDropDown->ClearOptions();
    const auto* parser = UpdateDataParser::Instance.get();
    const auto document = parser ? parser->campaignsUpdateDataObj() : nullptr;
    if (!document || document->campaigns.empty()) return;

    const std::string stored = content::SelectedCampaign();
    const auto& campaigns = document->campaigns;
    auto focus = std::find_if(campaigns.begin(), campaigns.end(), [&](const CampaignData& c) { return c.name == stored; });
    // An empty stored name means no choice, even if a campaign in the document has an empty name.
    // That case and a name no longer in the document both fall back to the first campaign, whose
    // number and languages are then used.
    if (stored.empty() || focus == campaigns.end()) focus = campaigns.begin();
    campaignID = focus->id;

    // The campaign list is rebuilt from the document: one entry per campaign name.
    std::vector<std::string> names;
    for (const auto& c : campaigns) {
        // A campaign without a name is listed as an empty string, so a second nameless one counts
        // as a duplicate and is dropped.
        const std::string name = c.name.value_or("");
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            engine::Log::Warning("Campaign listed twice, keeping the first: ", io::QuotedForLog(name));
            continue;
        }
        names.push_back(name);
    }
    std::vector<std::string> languages;
    for (const auto& t : focus->translations)
        if (DoesCampaignTranslationHaveAnyQuestion(*focus, t)) languages.push_back(t.language.value_or(""));

    // Must come before the list position is set, because that step reads the stored campaign
    // again.
    if (stored.empty() && !names.empty()) io::Prefs::SetString(content::kSelectedCampaignPrefs, names.front());
    if (campaignDropDown) {
        campaignDropDown->ClearOptions();
        campaignDropDown->AddOptions(names);
        // Set without notifying, so that filling the list is not taken for a pick by the player.
        // The language list below is handled the same way.
        campaignDropDown->SetValueWithoutNotify(IndexOf(names, content::SelectedCampaign()));
    }
    // Just an empty language is replaced. CampaignSelectionChange relies on this: it deletes the
    // stored language and lets this line choose the new campaign's first offered one.
    if (content::SelectedLanguage().empty() && !languages.empty())
        io::Prefs::SetString(content::kSelectedLanguagePrefs, languages.front());
    if (languageDropDown) {
        languageDropDown->AddOptions(languages);
        languageDropDown->SetValueWithoutNotify(IndexOf(languages, content::SelectedLanguage()));
    }
}

// A language is offered when every question has a translation in it, not merely some: with ten
// questions of which nine exist in "es", "es" is left out.
bool UpdateAPIManager::DoesCampaignTranslationHaveAnyQuestion(const CampaignData& campaignData,
                                                              const CampaignTranslations& ampTranslation) const {
    // A document read from JSON always has a question list; an empty one offers every language.
    return std::all_of(campaignData.questions.begin(), campaignData.questions.end(), [&](const QuestionsUpdateData& q) {
        // Compares optional values, so a campaign translation without a language matches a
        // question translation that has none either.
        return std::any_of(q.translations.begin(), q.translations.end(),
                           [&](const QuestionTranslations& t) { return t.language == ampTranslation.language; });
    });
}

// Stores the pick first, since the refill and IsNewPick both read it back from the preferences.
void UpdateAPIManager::CampaignSelectionChange() {
    if (!campaignDropDown) return;
    const std::string picked = campaignDropDown->selectedText();
    io::Prefs::SetInt(kCampaignUpdated, 1);
    io::Prefs::SetString(content::kSelectedCampaignPrefs, picked);
    ReloadStoredContent();
    // Deleted before the refill; otherwise the previous campaign's language would stay stored and
    // the new campaign would not get its own first one.
    io::Prefs::DeleteKey(content::kSelectedLanguagePrefs);
    FillDropDownValues();
    // Raised after the refill, so listeners that read the preferences find the new campaign
    // together with its language.
    onCampaignChanged.Raise(picked);
    needToShowContentUpdMsg = IsNewPick(kLastSelectedCampaignPrefs, content::kSelectedCampaignPrefs);
}

// Follows the same order as a campaign pick, without rebuilding the lists: the language is stored
// before the reload starts and before listeners are told.
void UpdateAPIManager::LanguageSelectionChange() {
    if (!languageDropDown) return;
    selectedLanguageStr = languageDropDown->selectedText();
    io::Prefs::SetString(content::kSelectedLanguagePrefs, selectedLanguageStr);
    ReloadStoredContent();
    onLangChanged.Raise(selectedLanguageStr);
    needToShowContentUpdMsg = IsNewPick(kLastSelectedLanguagePrefs, content::kSelectedLanguagePrefs);
}

void UpdateAPIManager::StartCampaignLoadedMessage(const std::string& campaignName) {
    // An earlier line still waiting would hide the new one when its own six seconds ran out, so it
    // is stopped first.
    loadedMessage_.Stop();
    // The pending request is used up here, so one pick leads to one message.
    needToShowContentUpdMsg = false;
    loadedMessage_ = StartCoroutine(ShowHideCampaignContentLoadedMessage(campaignName));
}

engine::Routine UpdateAPIManager::ShowHideCampaignContentLoadedMessage(std::string recvdCampaignName) {
    if (!campaignSelectionMsgTxt) co_return;
    auto& line = campaignSelectionMsgTxt->gameObject();
    // Nothing is announced without a name or during a download, and a line still visible from
    // before is hidden.
    if (recvdCampaignName.empty() || isDownloadingNow) {
        line.SetActive(false);
        co_return;
    }
    std::string loaded;
    // The loaded table is absent while a load runs; `loaded` then stays empty and the built-in
    // text is used below.
    if (const auto* table = UITextHolder::Instance.get(); table && table->uIInterfaceText) {
        const auto& texts = table->uIInterfaceText->textContent;
        // Scene entries and loaded texts share their positions: if the entry is allText[4], its
        // text is texts[4]. The identifier is matched as a part of the entry's name, and the first
        // match ends the search.
        for (size_t i = 0; i < table->allText.size(); ++i)
            if (table->allText[i].uiTextIdentifiers.find("campaignLoadedTxt") != std::string::npos) {
                // The loaded table may be shorter than the scene's or hold null here; both leave
                // the built-in text to step in.
                if (i < texts.size() && texts[i]) loaded = *texts[i];
                break;
            }
    }
    if (loaded.empty()) loaded = content::BuiltInInterfaceText("campaignLoadedTxt");
    line.SetActive(true);
    // For campaign "Spring" in "en" the line reads "Spring - en" in quotes, followed by the loaded
    // text.
    campaignSelectionMsgTxt->text = "\"" + recvdCampaignName + " - " + content::SelectedLanguage() + "\" " + loaded;
    co_await engine::WaitForSeconds(kLoadedLineSeconds);
    line.SetActive(false);
    campaignSelectionMsgTxt->text.clear();
}
