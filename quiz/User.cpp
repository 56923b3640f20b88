/*
 * Builds a player record and replaces one with newer data while keeping its own division.
 */
#include "quiz/User.h"

User::User(std::string name, std::string email, int age, const std::shared_ptr<media::Sprite>&)
    : username(std::move(name)), userEmail(std::move(email)), userAge(age), totalRounds(1) {}

void User::UpdateData(const User& newUserData) {
    // Copied before division is moved out, so passing the record itself also works.
    User updated = newUserData;
    updated.division = std::move(division);
    *this = std::move(updated);
}
