#pragma once
// The in-place member for a rich-text label placed in the scene: it keeps the label's logical text
// and its alignment in step with the language picks, and hides a label that is not an input's text.
// It shapes nothing itself: its FixTextForUI leaves the label as it is.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/RichText.h"

class ArabicTextManualUpdateTMP : public engine::Component {
public:
    std::string Text;
    bool ShowTashkeel = false;
    bool UseHinduNumbers = false;
    engine::Ref<ui::RichText> txt;
    bool isInputField = false;

    void Awake() override;
    void Start() override;
    void FixTextForUI() {}

private:
    void OnPick();

    ui::TextAnchor initAlignment = ui::TextAnchor::UpperLeft;
};
