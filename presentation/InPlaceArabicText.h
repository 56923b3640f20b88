#pragma once
// The settings of a right-to-left member that works on a label in place. A copy made with a cloned
// object keeps the settings but not the label: it takes the clone's own, never the template's.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

template <class Label>
class InPlaceArabicText : public engine::Component {
public:
    InPlaceArabicText() = default;
    InPlaceArabicText(const InPlaceArabicText& other)
        : engine::Component(other),
          Text(other.Text),
          ShowTashkeel(other.ShowTashkeel),
          UseHinduNumbers(other.UseHinduNumbers),
          isInputField(other.isInputField) {}

    std::string Text;  // the logical text
    bool ShowTashkeel = false;
    bool UseHinduNumbers = false;
    engine::Ref<Label> txt;  // the label worked on: the own object's unless set
    bool isInputField = false;
};
