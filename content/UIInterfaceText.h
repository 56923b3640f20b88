#pragma once
// The interface-text file: one text per entry of the scene's label table, in the table's order.
// A position may hold no text (null in the file).
#include <optional>
#include <string>
#include <vector>

struct UIInterfaceText {
    std::vector<std::optional<std::string>> textContent;

    template <class V> void Fields(V& v) { v("textContent", textContent); }
};
