#pragma once
// The identifiers of the interface-text table and its texts by identifier: the loaded text, else
// the built-in one, so a table that lacks an entry never leaves a caption or a message blank.
#include <string>
#include <vector>

namespace content {

// The identifiers in the order of the table's files; the built-in "Quiz/UIText" holds one text for
// each, in the same order. New entries go at the end, so files written before still line up.
const std::vector<std::string>& InterfaceTextIdentifiers();
// The built-in text of an identifier; empty for one the table does not list.
std::string BuiltInInterfaceText(const std::string& identifier);
// The loaded text of the table's first entry with this identifier, else its built-in text.
std::string InterfaceText(const std::string& identifier);
// The same text with every "{0}" in it replaced by `value` (a name, say).
std::string InterfaceText(const std::string& identifier, const std::string& value);

}  // namespace content
