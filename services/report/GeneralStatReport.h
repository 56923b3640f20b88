/*
 * Holds the whole report as plain data and names each member for the JSON writer. PostDataCtrl
 * sets the head fields, then reporting::FillStatistics fills the counts, rankings and user
 * records.
 */
#pragma once
// The session report document, sent to the content server and kept in the local file. Texts start absent and are
// written as null until set; a report with only its head fields leaves the play time absent.
#include <optional>
#include <string>
#include <vector>

#include "services/report/CategoryMap.h"
#include "services/report/UserScoreData.h"
#include "services/report/UserStatReport.h"

struct GeneralStatReport {
    std::optional<std::string> reportLanguage;
    std::optional<std::string> date;
    std::optional<std::string> startTime;
    std::optional<std::string> campaign;
    int campaignID = 0;
    std::optional<std::string> gameName;
    std::optional<std::string> language;
    std::optional<std::string> teamName;
    // Counts different question ids, while the next field counts every answer given: four players
    // answering the same 10 questions make 10 here and 40 there.
    int totalNumOfQuestions = 0;
    int totalNumOfAskedQuestions = 0;
    int totalNumOfCorrectAnswers = 0;
    // A whole number from 0 to 100, already rounded.
    float totalSuccessRatePercentage = 0;
    // The three maps have the same keys in the same order, one for each category of the question
    // file, including those nobody was asked.
    CategoryMap<int> totalNumOfAskedQuestionsByCategory;
    CategoryMap<int> totalNumOfCorrectAnswersByCategory;
    CategoryMap<float> totalSuccessRatePercentageByCategory;
    // At most three rows, ranked by quiz score; the leaderboard is ranked by total score, so the
    // two orders can differ.
    std::vector<UserScoreData> topKnowlegeablePlayers;
    std::vector<UserScoreData> topStrategistPlayers;  // no step fills it
    std::vector<UserScoreData> leaderboard;
    // Set to the same number as totalNumOfQuestions.
    int totalNumOfRounds = 0;
    std::optional<std::string> totalPlayTime;
    // Includes players without an e-mail address, who get no entry in `users`, so it can be larger
    // than that list.
    int numOfUsers = 0;
    std::vector<UserStatReport> users;

    // Visits the members in the order they are written. A new member needs its line here to reach
    // the JSON, and changing a quoted name changes the document that the server receives.
    template <class V> void Fields(V& v) {
        v("reportLanguage", reportLanguage);
        v("date", date);
        v("startTime", startTime);
        v("campaign", campaign);
        v("campaignID", campaignID);
        v("gameName", gameName);
        v("language", language);
        v("teamName", teamName);
        v("totalNumOfQuestions", totalNumOfQuestions);
        v("totalNumOfAskedQuestions", totalNumOfAskedQuestions);
        v("totalNumOfCorrectAnswers", totalNumOfCorrectAnswers);
        v("totalSuccessRatePercentage", totalSuccessRatePercentage);
        v("totalNumOfAskedQuestionsByCategory", totalNumOfAskedQuestionsByCategory);
        v("totalNumOfCorrectAnswersByCategory", totalNumOfCorrectAnswersByCategory);
        v("totalSuccessRatePercentageByCategory", totalSuccessRatePercentageByCategory);
        v("topKnowlegeablePlayers", topKnowlegeablePlayers);
        v("topStrategistPlayers", topStrategistPlayers);
        v("leaderboard", leaderboard);
        v("totalNumOfRounds", totalNumOfRounds);
        v("totalPlayTime", totalPlayTime);
        v("numOfUsers", numOfUsers);
        v("users", users);
    }
};
