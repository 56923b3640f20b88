#pragma once
// Paints groups of labels, plain and rich-text, with the colours the scene chose for them.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/Color.h"
#include "platform/ui/RichText.h"

struct TextColorListDetail {
    std::string textType;  // a name for the group
    media::Color textColor;
    std::vector<engine::Ref<ui::Text>> textFields;
};

struct TMPColorListDetail {
    std::string TMPTextType;  // a name for the group
    media::Color TMPTextColor;
    std::vector<engine::Ref<ui::RichText>> TMPTxtFields;
};

class TextColorsHolder : public engine::Component {
public:
    void Start() override { UpdateUITextColors(); }
    // Applies the plain groups in order, then the rich-text groups; a label in two groups keeps the later colour.
    void UpdateUITextColors();

    std::vector<TextColorListDetail> textFieldsList;   // scene data
    std::vector<TMPColorListDetail> TMPTextFieldsList;  // scene data
};
