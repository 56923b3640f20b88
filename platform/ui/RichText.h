#pragma once
// A label of the rich-text kind, told apart from plain labels by its type. It lays out and draws as a
// plain label; markup tags in its text are not interpreted.
#include "platform/ui/Text.h"

namespace ui {

class RichText : public Text {};

}  // namespace ui
