#pragma once
// The auto-update translator for a source label that must never draw: at start the source turns
// transparent white, and a non-Arabic input field gets back its own alignment.
#include "presentation/ArabicAutoUpdateText.h"

class ArabicAutoUpdateTextTMP : public ArabicAutoUpdateText {
public:
    void Start() override;

protected:
    ui::TextAnchor NonArabicInputAlignment() const override { return initAlignment; }
};
