#pragma once
// A per-frame watch of a label's text for the text behaviours: delivers the current text once when
// it starts and then every change, until `owner` is destroyed or the label is gone.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Text.h"

void WatchText(engine::Component& owner, engine::Ref<ui::Text> label, std::function<void(const std::string&)> onText);
