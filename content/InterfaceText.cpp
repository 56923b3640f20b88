#include "content/InterfaceText.h"

namespace content {

// The interface-text table is not part of this build yet: every lookup finds no text.
std::string InterfaceText(const std::string&) { return {}; }

}  // namespace content
