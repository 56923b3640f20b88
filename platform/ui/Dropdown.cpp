/*
 * Keeps one selected index into a list of strings and builds the rows of its pop-up afresh on each
 * opening. ClearOptions and AddOptions close an open list first, since its rows hold copies of the
 * texts and fixed indexes, and end by refreshing the caption. A row's click runs Hide and then
 * SetValue, which raises the listeners if the index moved.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ui {

std::string Dropdown::selectedText() const { return options.empty() ? "" : options[static_cast<size_t>(value_)]; }

int Dropdown::Clamped(int index) const {
    // The empty case also keeps std::clamp from getting an upper bound of -1, below its lower
    // bound.
    return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int index) {
    const int previous = value_;
    SetValueWithoutNotify(index);
    // Compared after clamping: with three options and value 2, a request for 9 lands on 2 again
    // and raises nothing.
    if (value_ != previous) onValueChanged.Raise(value_);
}

void Dropdown::SetValueWithoutNotify(int index) {
    value_ = Clamped(index);
    RefreshCaption();
}

void Dropdown::ClearOptions() {
    Hide();
    options.clear();
    value_ = 0;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& more) {
    Hide();
    options.insert(options.end(), more.begin(), more.end());
    RefreshCaption();
}

void Dropdown::RefreshCaption() {
    if (captionText) captionText->text = selectedText();
}

bool Dropdown::IsShown() const { return list_ && list_->activeSelf(); }

void Dropdown::OnPointerClick() {
    if (!IsInteractable()) return;
    if (IsShown())
        Hide();
    else
        Show();
}

void Dropdown::Show() {
    Hide();
    gameObject().SetAsLastSibling();  // the list is drawn over, and takes clicks before, what lies below
    auto* list = engine::GameObject::Create("List", &gameObject());
    // Anchored to the bottom edge with its pivot at the top, so the list hangs downwards; three
    // options at the default height make it 240 high.
    list->rect.anchorMin = {0, 0};
    list->rect.anchorMax = {1, 0};
    list->rect.pivot = {0.5f, 1};
    list->rect.sizeDelta = {0, rowHeight * static_cast<float>(options.size())};
    list->AddComponent<Image>()->color = {0.95f, 0.95f, 0.95f, 1};
    for (size_t i = 0; i < options.size(); ++i) {
        auto* row = engine::GameObject::Create(std::to_string(i), list);
        row->rect.anchorMin = {0, 1};
        row->rect.anchorMax = {1, 1};
        row->rect.pivot = {0.5f, 1};
        row->rect.anchoredPosition = {0, -rowHeight * static_cast<float>(i)};
        row->rect.sizeDelta = {0, rowHeight};
        row->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? media::Color{0.8f, 0.87f, 1, 1}
                                                                           : media::Color{1, 1, 1, 1};
        auto* label = row->AddComponent<Text>();
        label->text = options[i];
        label->fontSize = rowFontSize;
        label->alignment = TextAnchor::MiddleCenter;
        label->raycastTarget = false;
        const int index = static_cast<int>(i);
        // The listener outlives this call, so it holds a Ref it can test and its own copy of the
        // index.
        engine::Ref<Dropdown> self(this);
        row->AddComponent<Button>()->onClick.Add([self, index] {
            if (!self) return;
            self->Hide();
            self->SetValue(index);
        });
    }
    list_ = list;
    onListShown.Raise(*list);
}

void Dropdown::Hide() {
    if (!list_) return;
    list_->SetActive(false);  // gone at once for clicks and finds; destroyed at the end of the frame
    engine::Destroy(list_.get());
    list_ = {};
}

}  // namespace ui
