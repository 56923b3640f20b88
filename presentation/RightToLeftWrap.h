#pragma once
// The shaping and re-wrapping that every right-to-left text behaviour shares: each paragraph of a
// logical text is shaped, broken into lines by the layout label's own layout (its width, font, size
// and best fit, without vertical truncation), and every line is put in right-to-left display order
// and trimmed. The lines, joined by '\n' with blank lines at the end dropped, become the label's text.
#include <string_view>

#include "platform/text/RightToLeftParagraph.h"
#include "platform/ui/Text.h"

void WrapRightToLeft(ui::Text& layoutLabel, std::string_view logical, text::ShapingOptions options);
