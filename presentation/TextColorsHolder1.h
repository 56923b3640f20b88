#pragma once
// Paints four groups of labels, the input fields' placeholders and the rich-text input labels with
// six colours chosen in the scene.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/Color.h"
#include "platform/ui/RichText.h"

class TextColorsHolder1 : public engine::Component {
public:
    void Start() override;

    // Scene data.
    media::Color color1;
    std::vector<engine::Ref<ui::Text>> textsColor1;
    media::Color color2;
    std::vector<engine::Ref<ui::Text>> textsColor2;
    media::Color color3;
    std::vector<engine::Ref<ui::Text>> textsColor3;
    media::Color color4;
    std::vector<engine::Ref<ui::Text>> textsColor4;
    media::Color colorInputTextPlaceholders;
    std::vector<engine::Ref<ui::Text>> inputTextPlaceholders;
    media::Color colorInputRichText;
    std::vector<engine::Ref<ui::RichText>> inputRichTextHolders;
};
