#pragma once
// The tips file: one text per text tip of a campaign, in document order; an entry may hold no text.
#include <optional>
#include <string>
#include <vector>

struct TextTipsHolder {
    std::vector<std::optional<std::string>> textTipData;

    template <class V> void Fields(V& v) { v("textTipData", textTipData); }
};
