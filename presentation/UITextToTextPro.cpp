/*
 * Copies the parent's plain label into this object's rich-text label, first directly and then
 * through WatchText on each change.
 */
#include "presentation/UITextToTextPro.h"

#include "platform/engine/GameObject.h"
#include "presentation/TextWatch.h"

namespace {

// The first label on the object that is not of the rich-text kind.
ui::Text* PlainLabelOf(const engine::GameObject& object) {
    // RichText is itself a Text, so the second cast is needed to pass over rich labels.
    for (const auto& component : object.components())
        if (auto* label = dynamic_cast<ui::Text*>(component.get());
            label && !component->IsDestroyed() && !dynamic_cast<ui::RichText*>(label))
            return label;
    return nullptr;
}

}  // namespace

void UITextToTextPro::Start() {
    source = gameObject().parent() ? PlainLabelOf(*gameObject().parent()) : nullptr;
    curText = GetComponent<ui::RichText>();
    if (!source || !curText) return;
    curText->text = source->text;
    WatchText(*this, source, [this](const std::string& value) {
        if (curText) curText->text = value;
    });
    // Reached only when both labels exist; otherwise the plain one stays visible.
    source->SetEnabled(false);
}
