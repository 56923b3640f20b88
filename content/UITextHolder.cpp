/*
 * Loads the interface texts of the selected campaign and language and writes them into the labels
 * listed in allText. A load clears the old table, reads the stored file or the built-in resource,
 * and fills the labels only after the whole text has parsed. Loaded texts are matched to allText
 * by index alone, so the scene's table must keep the order of the files. Lookups by identifier
 * work at any time, answering from the built-in texts while no table is loaded.
 */
#include "content/UITextHolder.h"

#include "content/ContentSelection.h"
#include "content/InterfaceText.h"
#include "content/UpdateAPIManager.h"
#include "content/UpdateDataParser.h"
#include "platform/engine/Log.h"
#include "platform/engine/SingleInstance.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Resources.h"

engine::Ref<UITextHolder> UITextHolder::Instance;

void UITextHolder::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void UITextHolder::Start() {
    UpdateAPIManager::onLangChanged.Listen(*this, [this](const std::string& lang) { UpdateTextComponents(lang); });
}

engine::Routine UITextHolder::LoadUITextFromJson() {
    // Cleared before anything can fail: until a new table is in place, GetUITextByIndentifier
    // answers with built-in texts and UpdateTextComponents returns at once, so the labels keep
    // what they show.
    uIInterfaceText.reset();
    auto* manager = UpdateAPIManager::Instance.get();
    if (!manager) co_return;
    const bool haveCopy = io::Files::Exists(manager->allApiFilePath);
    const bool haveFolder = io::Files::Exists(manager->uiTextJsonFilePath);
    // Seeing the folder re-arms the rebuild, so a folder that is deleted later can be rebuilt
    // again.
    if (haveFolder) rebuiltMissingFolder_ = false;
    if (haveCopy && !haveFolder && !rebuiltMissingFolder_ && UpdateDataParser::Instance) {
        // Rebuilt once; when the folder is still missing afterwards the next load uses the built-in texts.
        rebuiltMissingFolder_ = true;
        // The flag is set before this suspension, so a load that runs meanwhile, or the one
        // requested next, cannot start a second rebuild and loop. This load then ends without
        // reading anything.
        co_await manager->SaveUITextToJsonFile(UpdateDataParser::Instance->campaignsUpdateDataObj());
        manager->LoadUIInterfaceText();
        co_return;
    }
    const auto text = ReadStoredOrBuiltInText();
    if (text) {
        // Parsed into a local, so a text that fails halfway never becomes the current table.
        UIInterfaceText loaded;
        if (const auto result = io::FromJson(*text, loaded)) {
            // The table must be stored before UpdateTextComponents, which does nothing without
            // one; the campaign message follows once the labels are filled.
            uIInterfaceText = std::move(loaded);
            UpdateTextComponents();
            if (manager->needToShowContentUpdMsg) manager->StartCampaignLoadedMessage(content::SelectedCampaign());
        } else {
            engine::Log::Error("Interface texts unreadable: ", result.error);
        }
    }
    co_await engine::NextFrame();
}

// Uses the manager without a test, so the caller must have checked that it exists. Yields nothing
// only when neither a usable file nor the built-in resource is there.
std::optional<std::string> UITextHolder::ReadStoredOrBuiltInText() {
    const auto* manager = UpdateAPIManager::Instance.get();
    const auto path = content::CampaignLanguagePath(manager->uiTextJsonFilePath, manager->uiInteraceTextFileName);
    if (path && io::Files::Exists(*path)) {
        auto text = io::Files::ReadAll(*path);
        // Only emptiness is tested here; whether the text is valid JSON shows when the caller
        // parses it.
        if (text && !text->empty()) return text;
        engine::Log::Warning("Interface-text file empty or unreadable, using the built-in texts: ", *path);
    }
    auto builtIn = io::Resources::LoadText(builtInTextsResource);
    if (!builtIn) engine::Log::Error("Built-in interface texts missing: ", builtInTextsResource);
    return builtIn;
}

// Requires a loaded table and an index within allText. A null or empty loaded text counts as
// absent and gives way to the built-in one.
std::optional<std::string> UITextHolder::TextOfEntry(size_t index) const {
    const auto& texts = uIInterfaceText->textContent;
    const bool loaded = index < texts.size();
    if (loaded && texts[index] && !texts[index]->empty()) return texts[index];
    // A table without this entry's text shows the built-in one, so no caption goes blank.
    std::string builtIn = content::BuiltInInterfaceText(allText[index].uiTextIdentifiers);
    if (!builtIn.empty()) return builtIn;
    // Tells a blank position from one the table does not reach. With three loaded texts and
    // nothing built in, a null at index 1 gives "" and clears the label, while index 4 gives no
    // value and leaves it alone.
    return loaded ? std::optional<std::string>("") : std::nullopt;
}

void UITextHolder::UpdateTextComponents() {
    if (!uIInterfaceText) return;
    for (size_t i = 0; i < allText.size(); ++i) {
        // Labels show plain text: nothing in a server text is read as markup.
        const auto text = TextOfEntry(i);
        if (!text) continue;  // beyond the loaded texts, with nothing built in: the label keeps its text
        // This label is filled beside those of its entry, so it is updated even when the entry
        // lists none.
        if (privacyTextTMP && allText[i].uiTextIdentifiers == "readPrivacyTxt") privacyTextTMP->text = *text;
        for (const auto& label : allText[i].textComponent) {
            if (label)
                label->text = *text;
            else
                engine::Log::Warning("some text reference ", allText[i].uiTextIdentifiers);
        }
    }
}

// The language is ignored: the labels are refilled from the table already in memory, and only
// LoadUITextFromJson brings in another one.
void UITextHolder::UpdateTextComponents(const std::string&) { UpdateTextComponents(); }

std::string UITextHolder::GetUITextByIndentifier(const std::string& uiTextIdentifier) const {
    for (size_t i = 0; i < allText.size(); ++i)
        if (allText[i].uiTextIdentifiers == uiTextIdentifier) {
            // TextOfEntry reads the table unchecked, so without one the search stops and the
            // built-in text below is used, as it is for an identifier not in allText.
            if (!uIInterfaceText) break;
            return TextOfEntry(i).value_or("");
        }
    return content::BuiltInInterfaceText(uiTextIdentifier);
}

// Returns what the entry's first label shows at the moment, which may differ from the table's text
// if the label was set elsewhere. An unknown identifier, an entry without labels and an unset
// first label all give an empty text.
std::string UITextHolder::CurrentLabelText(const std::string& identifier) const {
    for (const auto& entry : allText)
        if (entry.uiTextIdentifiers == identifier)
            return !entry.textComponent.empty() && entry.textComponent.front() ? entry.textComponent.front()->text : "";
    return "";
}
