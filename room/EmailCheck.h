#pragma once
// The e-mail pattern of the player forms.
#include <string_view>

// True when `email` matches the forms' address pattern. Input longer than 254 characters is refused
// without running the pattern, so a long paste cannot exhaust the matcher's stack.
bool ValidateEmailAddress(std::string_view email);
