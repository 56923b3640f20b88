#pragma once
// A text of the interface-text table by identifier, for the status line and the download screens.
#include <string>

namespace content {

// The loaded text of the table's first entry with this identifier; empty when there is none.
std::string InterfaceText(const std::string& identifier);

}  // namespace content
