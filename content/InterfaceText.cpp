/*
 * Passes the identifier to the UITextHolder instance, or answers empty while there is none.
 */
#include "content/InterfaceText.h"

#include "content/UITextHolder.h"

namespace content {

std::string InterfaceText(const std::string& identifier) {
    return UITextHolder::Instance ? UITextHolder::Instance->GetUITextByIndentifier(identifier) : std::string();
}

}  // namespace content
