#pragma once
// One entry of the interface-text table: an identifier and the labels that show its text.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Text.h"

struct UITextField {
    std::string uiTextIdentifiers;
    std::vector<engine::Ref<ui::Text>> textComponent;
};
