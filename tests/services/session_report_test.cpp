// The session report built on the room master: the document byte for byte, the report without statistics, the
// refusal without a campaign, players of the same name, and players' texts that are not valid UTF-8.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/engine/GameObject.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "tests/services/report_fixture.h"

namespace {

using Answer = StatisticsAnswer;

// The date in the report's own form, day/month/year without leading zeros, taken from the local
// clock because the report is stamped with the day of the run.
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::to_string(local.tm_mday) + "/" + std::to_string(local.tm_mon + 1) + "/" +
           std::to_string(local.tm_year + 1900);
}

// The 6 is the length of the placeholder. The text must contain it, since replace throws when find
// has returned npos.
std::string WithToday(std::string text) { return text.replace(text.find("@DATE@"), 6, Today()); }

class SessionReport : public testsupport::ReportFixture {};

// The two players give six answers, four of them correct, so 66.7 becomes 67. The categories add
// up to only five, because Ada's answer with an empty category name counts in the totals but under
// no category. Her own numOfAskedQuestions is 2 for the same reason, though answerList keeps all
// three answers and playedNumOfRounds is 3. Four different question ids make totalNumOfQuestions
// 4. The users list holds Ada alone, while numOfUsers is 2 and Bo, who has no address, still
// appears in both score lists.
constexpr const char* kTwoPlayersReport = R"({
  "reportLanguage": "de",
  "date": "@DATE@",
  "startTime": "02:05",
  "campaign": "Other",
  "campaignID": 9,
  "gameName": "Quillora",
  "language": "de",
  "teamName": "",
  "totalNumOfQuestions": 4,
  "totalNumOfAskedQuestions": 6,
  "totalNumOfCorrectAnswers": 4,
  "totalSuccessRatePercentage": 67.0,
  "totalNumOfAskedQuestionsByCategory": {
    "Art": 3,
    "Science": 2
  },
  "totalNumOfCorrectAnswersByCategory": {
    "Art": 2,
    "Science": 1
  },
  "totalSuccessRatePercentageByCategory": {
    "Art": 67.0,
    "Science": 50.0
  },
  "topKnowlegeablePlayers": [
    {
      "userName": "Bo",
      "email": "",
      "score": 30
    },
    {
      "userName": "Ada",
      "email": "ada@example.test",
      "score": 20
    }
  ],
  "topStrategistPlayers": [],
  "leaderboard": [
    {
      "userName": "Ada",
      "email": "ada@example.test",
      "score": 25
    },
    {
      "userName": "Bo",
      "email": "",
      "score": 10
    }
  ],
  "totalNumOfRounds": 4,
  "totalPlayTime": "07:05",
  "numOfUsers": 2,
  "users": [
    {
      "userName": "Ada",
      "email": "ada@example.test",
      "age": 31,
      "playTime": "07:05",
      "playedNumOfRounds": 3,
      "placeInLeaderboard": 1,
      "numOfAskedQuestions": 2,
      "numOfCorrectAnswers": 1,
      "successRatePercentage": 50.0,
      "numOfAskedQuestionsByCategory": {
        "Art": 1,
        "Science": 1
      },
      "numOfCorrectAnswersByCategory": {
        "Art": 1,
        "Science": 0
      },
      "successRatePercentageByCategory": {
        "Art": 100.0,
        "Science": 0.0
      },
      "answerList": [
        {
          "questIndex": -1,
          "categoryID": 11,
          "questionID": 1,
          "questionCategory": 11,
          "categoryName": "Art",
          "isCorrect": true
        },
        {
          "questIndex": -1,
          "categoryID": 12,
          "questionID": 2,
          "questionCategory": 12,
          "categoryName": "Science",
          "isCorrect": false
        },
        {
          "questIndex": -1,
          "categoryID": 0,
          "questionID": 4,
          "questionCategory": 0,
          "categoryName": "",
          "isCorrect": true
        }
      ],
      "division": "North"
    }
  ]
})";

TEST_F(SessionReport, TwoPlayersGiveTheDocumentByteForByte) {
    // The repeated "Art" and the empty name must not add keys to the category objects of the
    // expected text.
    SetQuestionCategories({"Art", "Science", "Art", ""});
    // The two numbers are separate scores: the first orders topKnowlegeablePlayers (Bo's 30 before
    // Ada's 20), the second orders the leaderboard (Ada's 25 before Bo's 10).
    User& ada = AddPlayer("Ada", "ada@example.test", 20, 25,
                          {Answer(-1, 11, 1, 11, "Art", true), Answer(-1, 12, 2, 12, "Science", false),
                           Answer(-1, 0, 4, 0, "", true)});
    ada.userAge = 31;
    ada.division = "North";
    AddPlayer("Bo", "", 30, 10,
              {Answer(-1, 11, 1, 11, "Art", false), Answer(-1, 12, 2, 12, "Science", true),
               Answer(-1, 11, 3, 11, "Art", true)});

    PostDataCtrl* report = BuildReport();

    // One text is compared in three places: the written file, generalUserRepData and, at the end
    // of the test, the log. A change to the layout or the key order has to reach all of them.
    const std::string expected = WithToday(kTwoPlayersReport);
    EXPECT_EQ(LocalReport(), expected);
    EXPECT_EQ(report->generalUserRepData, expected);
    ASSERT_TRUE(report->report.has_value());
    // The leaderboard lines in the log count from 0, whereas placeInLeaderboard in the document
    // counts from 1, so Ada is "0)" here and place 1 there.
    for (const char* line : {"Inside CreateUserReport", "CreateUserReports. Num of campaignNames: 2",
                             "report.campaignID: 9", "??????? total Attempted Question : 6",
                             "??????? Correct Answers : 4", "??????? Unique Answers : 4",
                             "??????? List unique answer : 3", "Art) totalAskedQuestsInCurCategory: 3",
                             "Art) totalNumOfCorrectAnswersInCurCategory: 2", "Art) succRate: 67",
                             "Report Knowlegeable knowlegeableScore: 30", "0) LEADERBOARD: Ada, ada@example.test, 25",
                             "1) LEADERBOARD: Bo, , 10", "Ada) user.successRatePercentageByCategory: "})
        EXPECT_TRUE(log.Contains(line)) << line;
    EXPECT_TRUE(log.Contains("generalUserRepData:\n" + expected));
}

// Lists and category objects are present but empty, the rate of 0 of 0 is 0.0, and totalPlayTime
// is null, not "00:00". Readers of the file therefore find the same top-level keys as in a full
// report.
constexpr const char* kHeadOnlyReport = R"({
  "reportLanguage": "en",
  "date": "@DATE@",
  "startTime": "02:05",
  "campaign": "Other",
  "campaignID": 9,
  "gameName": "Quillora",
  "language": "en",
  "teamName": "",
  "totalNumOfQuestions": 0,
  "totalNumOfAskedQuestions": 0,
  "totalNumOfCorrectAnswers": 0,
  "totalSuccessRatePercentage": 0.0,
  "totalNumOfAskedQuestionsByCategory": {},
  "totalNumOfCorrectAnswersByCategory": {},
  "totalSuccessRatePercentageByCategory": {},
  "topKnowlegeablePlayers": [],
  "topStrategistPlayers": [],
  "leaderboard": [],
  "totalNumOfRounds": 0,
  "totalPlayTime": null,
  "numOfUsers": 0,
  "users": []
})";

// Categories and a player are set up first to show that they stay out of the report once the
// master is gone. That order is needed, because the players live in the server object's
// AllUsersDataList. A frame is stepped between the removal and BuildReport, and server must not be
// used after it.
TEST_F(SessionReport, WithoutTheMasterEndpointOnlyTheHeadIsFilledAndAnEmptyLanguageReadsEn) {
    io::Prefs::SetString("SelectedLanguagePrefs", "");
    SetQuestionCategories({"Art"});
    AddPlayer("Ada", "ada@example.test", 20, 25, {Answer(-1, 11, 1, 11, "Art", true)});
    engine::Destroy(&server->gameObject());
    Frame();

    BuildReport();

    EXPECT_EQ(LocalReport(), WithToday(kHeadOnlyReport));
}

// Each case takes away one of the two things the report needs and keeps the other, so either lack
// alone has to cause the refusal.
struct RefusalCase {
    const char* name;
    bool withParser;
    bool withCampaign;
};

class ReportRefusal : public SessionReport, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ReportRefusal, NothingIsBuiltWrittenOrPosted) {
    if (!GetParam().withParser) engine::Destroy(&parser->gameObject());
    if (!GetParam().withCampaign) io::Prefs::DeleteKey("SelectedCampaignPrefs");
    Frame();
    // A player with an answer is present, so the refusal cannot come from a lack of statistics.
    AddPlayer("Ada", "ada@example.test", 20, 25, {Answer(-1, 11, 1, 11, "Art", true)});

    PostDataCtrl* report = BuildReport();
    // BuildReport still returns the component when it refuses, with its report left empty. Calling
    // POST on it shows that nothing is sent in that state, as the missing "POSTING REPORT" line
    // confirms.
    report->POST("http://127.0.0.1:9/never");

    EXPECT_TRUE(log.Contains("The report wasn't generated because number of the downloaded campaigns is zero. Need "
                             "to download even one campaign"));
    EXPECT_FALSE(log.Contains("CreateUserReports. Num of campaignNames: "));
    EXPECT_FALSE(log.Contains("POSTING REPORT"));
    EXPECT_FALSE(report->report.has_value());
    EXPECT_FALSE(io::Files::Exists(data / "testReport.json"));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReportRefusal,
                         ::testing::Values(RefusalCase{"NoCampaignParser", false, true},
                                           RefusalCase{"NoStoredCampaign", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Finding a player by name alone would give both Sams the same address or place. The scores 10, 30
// and 20 put the second Sam first, Cy second and the first Sam third, while the users list keeps
// the order in which the players were added.
TEST_F(SessionReport, PlayersOfTheSameNameKeepTheirOwnAddressAndPlace) {
    SetQuestionCategories({"Art"});
    AddPlayer("Sam", "first@example.test", 5, 10, {Answer(-1, 11, 1, 11, "Art", true)});
    // An answer in a category the master's question file does not know counts only in the totals.
    AddPlayer("Sam", "second@example.test", 7, 30, {Answer(-1, 31, 1, 31, "Music", true)});
    AddPlayer("Cy", "cy@example.test", 1, 20, {});
    // Works on the player added last, so it has to follow Cy's AddPlayer directly. A null list
    // differs from an empty one: answerList becomes null instead of [], and the rounds count as 0.
    server->AllUsersDataList.back()->statsQuestAnsList.reset();  // as a record read with a null list

    BuildReport();

    const auto json = io::ParseJson(LocalReport());
    ASSERT_TRUE(json);
    const auto& board = (*json)["leaderboard"];
    ASSERT_EQ(board.size(), 3u);
    EXPECT_EQ(board[0]["email"], "second@example.test");
    EXPECT_EQ(board[1]["email"], "cy@example.test");
    EXPECT_EQ(board[2]["email"], "first@example.test");
    const auto& users = (*json)["users"];
    ASSERT_EQ(users.size(), 3u);
    EXPECT_EQ(users[0]["email"], "first@example.test");
    EXPECT_EQ(users[0]["placeInLeaderboard"], 3);
    EXPECT_EQ(users[1]["email"], "second@example.test");
    EXPECT_EQ(users[1]["placeInLeaderboard"], 1);
    EXPECT_EQ(users[1]["numOfAskedQuestions"], 1);
    // Only the categories of the question file become keys, so the Music answer raises
    // numOfAskedQuestions to 1 but leaves Art at 0 and adds no key of its own.
    EXPECT_EQ(users[1]["numOfAskedQuestionsByCategory"].dump(), R"({"Art":0})");
    EXPECT_EQ(users[2]["answerList"], nullptr);
    EXPECT_EQ(users[2]["playedNumOfRounds"], 0);
    EXPECT_TRUE(log.Contains("Player Disconnected!!!! So No Answer Stats"));
    EXPECT_EQ((*json)["totalNumOfAskedQuestions"], 2);
    EXPECT_EQ((*json)["totalNumOfAskedQuestionsByCategory"].dump(), R"({"Art":1})");
    // Both answers carry question id 1, in categories 11 and 31, and count as one question: the id
    // alone decides, not the pair of category and id.
    EXPECT_EQ((*json)["totalNumOfQuestions"], 1);
}

// Three kinds of broken input, each giving one U+FFFD (EF BF BD). FF can never occur in UTF-8; C3
// opens a two-byte character but "t" does not continue it, so the "t" is kept; E2 82 is a
// three-byte character cut short, and its two bytes become a single replacement.
TEST_F(SessionReport, TextsThatAreNotUtf8AreReplacedInTheFile) {
    SetQuestionCategories({"Ar\xC3t"});
    // The answer's category holds the same broken bytes as the question file, so the two still
    // match as raw text. The replacement shows only in the written keys and values.
    User& player = AddPlayer("Bo\xFF", "bo@example.test", 5, 5, {Answer(-1, 11, 1, 11, "Ar\xC3t", true)});
    player.division = "\xE2\x82";

    PostDataCtrl* report = BuildReport();
    report->POST("http://127.0.0.1:9/unused");

    const std::string file = LocalReport();
    // Parsing the file back shows that the replaced text is valid JSON; on failure the whole file
    // is printed.
    const auto json = io::ParseJson(file);
    ASSERT_TRUE(json) << file;
    EXPECT_EQ((*json)["leaderboard"][0]["userName"], "Bo\xEF\xBF\xBD");
    EXPECT_EQ((*json)["users"][0]["division"], "\xEF\xBF\xBD");
    EXPECT_EQ((*json)["totalNumOfAskedQuestionsByCategory"].begin().key(), "Ar\xEF\xBF\xBDt");
    EXPECT_TRUE(log.Contains("Report : " + file));
}

}  // namespace
