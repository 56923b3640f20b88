#pragma once
// The interface-text table: the scene's localisable labels, grouped under identifiers, and the texts
// loaded for the selected campaign and language (or the built-in "Quiz/UIText").
#include <optional>
#include <string>
#include <vector>

#include "content/UIInterfaceText.h"
#include "content/UITextField.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"

class UITextHolder : public engine::Component {
public:
    static engine::Ref<UITextHolder> Instance;  // the first created; a second copy removes only itself

    std::vector<UITextField> allText;          // scene data: its order is the order of the file's texts
    std::optional<UIInterfaceText> uIInterfaceText;  // the loaded texts; none while a load runs
    engine::Ref<ui::Text> privacyTextTMP;      // scene data, may be absent: also shows "readPrivacyTxt"
    std::string builtInTextsResource = "Quiz/UIText";

    void Awake() override;
    void Start() override;

    // Loads the texts of the stored selection and applies them to the labels.
    engine::Routine LoadUITextFromJson();
    void UpdateTextComponents();
    // Listener of a language pick: applies the texts loaded at this moment.
    void UpdateTextComponents(const std::string& lang);
    // The loaded text of the first entry named `uiTextIdentifier`; its built-in text when the loaded
    // table has none, holds null or empty there, or no table is loaded; empty for an unknown identifier.
    std::string GetUITextByIndentifier(const std::string& uiTextIdentifier) const;
    // The current text of the first label of the first entry named `identifier` (what the player sees).
    std::string CurrentLabelText(const std::string& identifier) const;

private:
    std::optional<std::string> ReadStoredOrBuiltInText();
    // What entry `index` shows with the loaded texts: its own text, else its built-in one; none when
    // the loaded texts end before it and nothing is built in for it.
    std::optional<std::string> TextOfEntry(size_t index) const;

    bool rebuiltMissingFolder_ = false;  // a load rebuilds a missing folder once, then uses the built-in texts
};
