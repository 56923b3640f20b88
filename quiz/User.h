#pragma once
// A player's profile and running statistics. Sent between devices as indented JSON and kept in the
// pending-user files. The two lists are shared: a record applied with UpdateData shares them with
// the record it came from.
#include <memory>
#include <string>
#include <vector>

#include "platform/media/Sprite.h"
#include "quiz/SavedCategory.h"
#include "quiz/StatisticsAnswer.h"

struct User {
    using CategoryList = std::vector<SavedCategory>;
    using AnswerList = std::vector<StatisticsAnswer>;

    std::string username;
    std::string userInternalName;  // the player's nick name in the room
    std::string userEmail;
    int userAge = 0;
    int quizScore = 0;
    int totalScore = 0;
    float scores = 0;
    std::string playTime;
    int totalRounds = 0;
    int totalWrongAnswers = 0;
    int totalCorrectAnswers = 0;
    int totalAttemptedQuestions = 0;
    std::shared_ptr<CategoryList> savingCatgryData = std::make_shared<CategoryList>();
    std::shared_ptr<AnswerList> statsQuestAnsList = std::make_shared<AnswerList>();
    std::string division;
    bool isGameOver = false;

    User() = default;
    // The registration form's record; the picture is not kept.
    User(std::string name, std::string email, int age, const std::shared_ptr<media::Sprite>& image);

    // Takes every field of `newUserData` but `division`; the lists are shared, not copied.
    void UpdateData(const User& newUserData);

    template <class V> void Fields(V& v) {
        v("username", username);
        v("userInternalName", userInternalName);
        v("userEmail", userEmail);
        v("userAge", userAge);
        v("quizScore", quizScore);
        v("totalScore", totalScore);
        v("scores", scores);
        v("playTime", playTime);
        v("totalRounds", totalRounds);
        v("totalWrongAnswers", totalWrongAnswers);
        v("totalCorrectAnswers", totalCorrectAnswers);
        v("totalAttemptedQuestions", totalAttemptedQuestions);
        v("savingCatgryData", savingCatgryData);
        v("statsQuestAnsList", statsQuestAnsList);
        v("division", division);
        v("isGameOver", isGameOver);
    }
};
