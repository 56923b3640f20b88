#pragma once
// One row of a player list in the session report.
#include <string>
#include <utility>

struct UserScoreData {
    std::string userName;
    std::string email;
    int score = 0;

    UserScoreData(std::string userName, std::string email, int score)
        : userName(std::move(userName)), email(std::move(email)), score(score) {}

    template <class V> void Fields(V& v) {
        v("userName", userName);
        v("email", email);
        v("score", score);
    }
};
