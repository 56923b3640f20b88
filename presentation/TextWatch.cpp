/*
 * Passes the label's text to a callback when it changes, through a subscription tied to the owner.
 */
#include "presentation/TextWatch.h"

#include "platform/rx/Observable.h"

void WatchText(engine::Component& owner, engine::Ref<ui::Text> label, std::function<void(const std::string&)> onText) {
    // A label that is gone reads as empty text; the check in the subscriber keeps that change from
    // reaching onText.
    rx::ObserveEveryValueChanged<std::string>([label] { return label ? label->text : std::string(); })
        .Subscribe([label, onText = std::move(onText)](const std::string& value) {
            if (label) onText(value);
        })
        .AddTo(owner);
}
