#pragma once
// The saved player form: name, e-mail, age (never filled, written as null) and division.
#include <optional>
#include <string>

struct UserRegistrationData {
    std::optional<std::string> userName;
    std::optional<std::string> userEmail;
    std::optional<std::string> userAge;
    std::optional<std::string> userDivision;

    template <class V> void Fields(V& v) {
        v("userName", userName);
        v("userEmail", userEmail);
        v("userAge", userAge);
        v("userDivision", userDivision);
    }
};
