#pragma once
// One player's record in the session report: made for each player who gave an e-mail address.
#include <memory>
#include <string>

#include "quiz/User.h"
#include "services/report/CategoryMap.h"

struct UserStatReport {
    std::string userName;
    std::string email;
    int age = 0;
    std::string playTime;
    int playedNumOfRounds = 0;
    int placeInLeaderboard = 0;  // 1 for the first leaderboard row; 0 without a leaderboard
    int numOfAskedQuestions = 0;
    int numOfCorrectAnswers = 0;
    float successRatePercentage = 0;
    CategoryMap<int> numOfAskedQuestionsByCategory;
    CategoryMap<int> numOfCorrectAnswersByCategory;
    CategoryMap<float> successRatePercentageByCategory;
    std::shared_ptr<User::AnswerList> answerList;  // the player's own list; null when the player has no answer
    std::string division;

    template <class V> void Fields(V& v) {
        v("userName", userName);
        v("email", email);
        v("age", age);
        v("playTime", playTime);
        v("playedNumOfRounds", playedNumOfRounds);
        v("placeInLeaderboard", placeInLeaderboard);
        v("numOfAskedQuestions", numOfAskedQuestions);
        v("numOfCorrectAnswers", numOfCorrectAnswers);
        v("successRatePercentage", successRatePercentage);
        v("numOfAskedQuestionsByCategory", numOfAskedQuestionsByCategory);
        v("numOfCorrectAnswersByCategory", numOfCorrectAnswersByCategory);
        v("successRatePercentageByCategory", successRatePercentageByCategory);
        v("answerList", answerList);
        v("division", division);
    }
};
