/*
 * Hands each group to PaintLabels; after a change to a group's colour or labels,
 * UpdateUITextColors has to be called again.
 */
#include "presentation/TextColorsHolder.h"

#include "presentation/PaintLabels.h"

void TextColorsHolder::UpdateUITextColors() {
    for (const auto& group : textFieldsList) PaintLabels(group.textFields, group.textColor);
    for (const auto& group : TMPTextFieldsList) PaintLabels(group.TMPTxtFields, group.TMPTextColor);
}
