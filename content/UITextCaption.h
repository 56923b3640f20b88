#pragma once
// Marks a label of the scene as one that shows an entry of the interface-text table; the scene
// builder lists every marked label under its entry, so the label follows each load of the table.
#include <string>

#include "platform/engine/Component.h"

class UITextCaption : public engine::Component {
public:
    std::string identifier;
};
