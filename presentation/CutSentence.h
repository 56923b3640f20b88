#pragma once
// Keeps a label's text within a number of characters, ending a longer one with "...".
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

class CutSentence : public engine::Component {
public:
    void Start() override;
    // The text itself when it has at most `symbolsLimit` code points (or the limit is below 4), else its
    // first `symbolsLimit` - 3 code points and "...".
    std::string CutText(const std::string& txt) const;

    int symbolsLimit = 20;  // scene data

private:
    engine::Ref<ui::Text> myText;
};
