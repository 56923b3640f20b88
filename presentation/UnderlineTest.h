#pragma once
// Draws a line of underscores under a watched text: two for every character, one for a space.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

class UnderlineTest : public engine::Component {
public:
    void Start() override;
    void UpdateUnderline(const std::string& source);

    engine::Ref<ui::Text> sourceTxt;  // scene data

private:
    engine::Ref<ui::Text> curTxt;
};
