#pragma once
// Mirrors the plain label of the parent object into the rich-text label of its own object, which then
// draws alone.
#include "platform/engine/Component.h"
#include "platform/ui/RichText.h"

class UITextToTextPro : public engine::Component {
public:
    void Start() override;

private:
    engine::Ref<ui::Text> source;
    engine::Ref<ui::RichText> curText;
};
