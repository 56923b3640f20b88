#pragma once
// The in-place member for a rich-text label placed in the scene: it keeps the label's logical text
// and its alignment in step with the language picks, and hides a label that is not an input's text.
// It shapes nothing itself: its FixTextForUI leaves the label as it is.
#include "platform/ui/RichText.h"
#include "presentation/InPlaceArabicText.h"

class ArabicTextManualUpdateTMP : public InPlaceArabicText<ui::RichText> {
public:
    void Awake() override;
    void Start() override;
    void FixTextForUI() {}

private:
    void OnPick();

    ui::TextAnchor initAlignment = ui::TextAnchor::UpperLeft;
};
