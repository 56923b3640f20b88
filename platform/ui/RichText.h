#pragma once
// A label of the rich-text kind, told apart from plain labels by its type. It lays out and draws as a
// plain label. SetMarkup takes a text with <color=...>, <size=N> and their closing tags: the label keeps the
// markup and shows its plain text (the tags left out, a <size=0> span hidden, "&lt;" and "&amp;" read as
// '<' and '&'). EscapeMarkup makes any text safe to put between such tags.
#include <string>
#include <string_view>

#include "platform/ui/Text.h"

namespace ui {

class RichText : public Text {
public:
    void SetMarkup(std::string markup);
    const std::string& markup() const { return markup_; }

private:
    std::string markup_;
};

std::string EscapeMarkup(std::string_view text);
std::string MarkupPlainText(std::string_view markup);

}  // namespace ui
