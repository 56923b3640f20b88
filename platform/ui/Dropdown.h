#pragma once
// A list of text options showing one of them. A press opens the option list below it (an object
// "List" with one button per option, named by its position) and brings the dropdown in front of its
// siblings; picking one sets the value, closes the list and tells the onValueChanged listeners when
// the value changed. Code that fills the list sets
// the value without telling anyone.
#include <string>
#include <vector>

#include "platform/engine/ListenerList.h"
#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace engine {
class GameObject;
}

namespace ui {

class Dropdown : public Selectable {
public:
    std::vector<std::string> options;
    engine::Ref<Text> captionText;  // shows the selected option's text
    float rowHeight = 80;
    int rowFontSize = 36;
    engine::ListenerList<void(int)> onValueChanged;
    // Told when the option list has opened, with the "List" object; its rows' labels may be restyled
    // for display (the options keep their texts, which the values are taken from).
    engine::ListenerList<void(engine::GameObject&)> onListShown;

    int value() const { return value_; }
    // The selected option's text; empty when there are no options.
    std::string selectedText() const;
    // Selects `index` (clamped into the options) and tells the listeners when it changed.
    void SetValue(int index);
    // Selects `index` (clamped) without telling anyone.
    void SetValueWithoutNotify(int index);
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& more);

    bool IsShown() const;
    void Show();
    void Hide();

    void OnPointerClick() override;
    void OnSubmit() override { OnPointerClick(); }

private:
    int Clamped(int index) const;
    void RefreshCaption();

    int value_ = 0;
    engine::Ref<engine::GameObject> list_;
};

}  // namespace ui
