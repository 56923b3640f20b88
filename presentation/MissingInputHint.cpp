/*
 * Lists the unmet requirements afresh on each call; a press on the blocked control can open the
 * label, while the per-frame update touches it only when already active.
 */
#include "presentation/MissingInputHint.h"

#include "content/InterfaceText.h"
#include "platform/engine/GameObject.h"

std::string MissingInputHint::MissingText() const {
    std::vector<std::string> missing;
    // A requirement without a check function counts as missing.
    for (const Requirement& requirement : requirements)
        if (!requirement.met || !requirement.met()) missing.push_back(content::InterfaceText(requirement.missing));
    if (missing.empty()) return {};
    std::string list;
    for (size_t i = 0; i < missing.size(); ++i) {
        // Three items take the comma text before the second and the "and" text before the third;
        // two items take just the latter.
        if (i > 0) list += i + 1 == missing.size() ? content::InterfaceText("listAndTxt") : content::InterfaceText("listCommaTxt");
        list += missing[i];
    }
    return content::InterfaceText("stillNeededTxt", list);
}

void MissingInputHint::Update() {
    if (hint && hint->gameObject().activeSelf()) Show();
}

void MissingInputHint::OnPointerDown(const ui::PointerEventData&) {
    if (submit && !submit->IsInteractable()) Show();
}

void MissingInputHint::Show() {
    if (!hint) return;
    const std::string text = MissingText();
    if (hint->text != text) hint->text = text;
    hint->gameObject().SetActive(!text.empty());
}
