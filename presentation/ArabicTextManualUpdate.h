#pragma once
// Shapes a label in place, or lays a rich-text label's text out on a hidden plain label and hands the
// shaped result on to it. It shapes when it is enabled, after every language or campaign pick and
// after every text other code writes into the label, while Arabic is selected. `Text` keeps the logical text: a text this component wrote is never
// taken back as logical, and switching off (a pick of another language, or disabling the component)
// writes the logical text back.
#include <optional>
#include <string>

#include "platform/ui/RichText.h"
#include "presentation/InPlaceArabicText.h"

class ArabicTextManualUpdate : public InPlaceArabicText<ui::Text> {
public:
    ArabicTextManualUpdate() = default;
    ArabicTextManualUpdate(const ArabicTextManualUpdate& other) : InPlaceArabicText(other) {}

    void TargetText(engine::Ref<ui::RichText> target) { targetText = std::move(target); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override { RestoreLogicalText(); }
    void FixTextForUI();

private:
    engine::Routine AfterPickAtEndOfFrame();
    ui::Text* Shown() const;  // where the result goes: the target, else txt
    // Takes the shown text as the new logical text unless it is what this component last wrote.
    void TakeLogicalText();
    void RestoreLogicalText();

    ui::TextAnchor initAlignment = ui::TextAnchor::UpperLeft;
    engine::Ref<ui::RichText> targetText;
    std::optional<std::string> written_;  // the shaped text this component last wrote
};
