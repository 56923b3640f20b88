#pragma once
// Makes the whole interface readable in Arabic without changing any screen: while the selected
// language is "ar", every label under the interface roots shows a shaped, right-to-left copy (plain
// labels), is shaped in place (input placeholders) or gets a hidden layout label that hands the
// shaped text on (rich-text labels). The translators are attached on the first Arabic set-up and
// switched on and off with the language selection afterwards; labels made later get none.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RichText.h"

class ArabicTranslatorCtrl : public engine::Component {
public:
    static engine::Ref<ArabicTranslatorCtrl> Instance;

    // Scene data.
    std::vector<engine::Ref<engine::GameObject>> UIRoots;
    std::vector<engine::Ref<engine::GameObject>> exceptionCanvasesTArr;
    std::vector<engine::Ref<engine::GameObject>> exceptionTextsArr;
    std::string font = "NotoSansArabic";  // of the hidden layout labels under rich-text labels

    // What the attach walk found and made.
    std::vector<engine::Ref<ui::Canvas>> canvasesArr;
    std::vector<engine::Ref<ui::RichText>> textsTMPArr;
    std::vector<engine::Ref<ui::Text>> textsArr;
    std::vector<engine::Ref<engine::GameObject>> inputFieldsPlaceholders;
    std::vector<engine::Ref<engine::GameObject>> inputFieldsTexts;
    std::vector<engine::Ref<engine::GameObject>> dropDownTexts;
    bool areArabicTranslatorsAdded = false;

    void Awake() override;
    void Start() override;

    // Applies the stored language selection.
    void SetupAllTexts();
    // Attaches (once) and switches on for "ar"; switches off for any other language. A call cancels
    // the attach and switch-on that an earlier call left pending.
    void SetupAllTexts(const std::string& curLanguage);
    engine::Routine _AttachTranslatorsToUITexts(std::string curLanguage);
    // Gives `sourceText` a visible copy and its auto-update translator; none when one is there already.
    ui::Text* AttachAutoUpd(ui::Text& sourceText, bool isInputField);
    // An in-place translator for a placeholder; a hidden layout label and its translator for a
    // rich-text label. Both start switched off and shape when the translators are switched on.
    void AttachManualUpd(ui::Text& sourceText, bool isInputField);
    void AttachManualUpd(ui::RichText& sourceText, bool isInputField);
    void SetTranslatorsActive(bool isActive);
    engine::Routine SetTranslatorsActive(bool isActive, float delay);

private:
    engine::Routine StartUp();
    // Shapes the rows of a dropdown's option list, made each time it opens, while the translators are on.
    void FollowDropdown(ui::Dropdown& dropdown);
    void ShapeRows(engine::GameObject& list) const;
    void CollectLabels();
    void AttachToLabel(ui::Text& label);
    void SwitchLabel(ui::Text& label, bool isActive);

    std::vector<engine::Ref<ui::Dropdown>> followedDropdowns_;
    bool translatorsOn_ = false;
    engine::RoutineHandle pendingAttach_;
    engine::RoutineHandle pendingSwitch_;
};
