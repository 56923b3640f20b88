// The quiz records: JSON form of the player and question records, shared lists, text routine.
#include <gtest/gtest.h>

#include "platform/io/Json.h"
#include "quiz/PlayerPosData.h"
#include "quiz/Quiz.h"
#include "quiz/SpecialClass.h"
#include "quiz/User.h"

namespace {

// The score and answer counters all differ, so a mix-up between these fields would show. Each list
// gets one entry, which lets the tests check nested records and sharing.
User SampleUser() {
    User user("Mira", "mira@example.org", 31, nullptr);
    user.userInternalName = "Mira_u7";
    user.quizScore = 40;
    user.totalScore = 55;
    user.totalWrongAnswers = 2;
    user.totalCorrectAnswers = 4;
    user.totalAttemptedQuestions = 6;
    user.savingCatgryData->push_back({"History", 0, 3, 1});
    user.statsQuestAnsList->emplace_back(-1, 2, 1044, 7, "History", true);
    user.division = "North";
    user.isGameOver = true;
    return user;
}

// A plain User starts with no rounds, while the constructor that takes the player's details starts
// at 1. PlayerPosData takes no position, so playerPos stays 0.
TEST(QuizRecords, ConstructorsSetTheirDefaults) {
    const User plain;
    EXPECT_EQ(plain.totalRounds, 0);
    EXPECT_TRUE(plain.savingCatgryData->empty());
    EXPECT_FALSE(plain.isGameOver);
    const User registered("Ana", "ana@example.org", 20, nullptr);
    EXPECT_EQ(registered.totalRounds, 1);
    EXPECT_EQ(registered.username, "Ana");
    EXPECT_EQ(registered.userInternalName, "");
    EXPECT_EQ(registered.userAge, 20);
    const StatisticsAnswer answer(3, 4, 99, 12, "Art", false);
    EXPECT_EQ(answer.questionID, 99);
    EXPECT_EQ(answer.questionCategory, 12);
    const PlayerPosData row("Ana", 12.7f);
    EXPECT_EQ(row.playerPos, 0);
}

TEST(QuizRecords, UserJsonKeepsDeclarationOrderAndRoundTrips) {
    const User user = SampleUser();
    const std::string text = io::ToJson(user, true);
    const char* keys[] = {"username", "userInternalName", "userEmail", "userAge", "quizScore", "totalScore",
                          "scores", "playTime", "totalRounds", "totalWrongAnswers", "totalCorrectAnswers",
                          "totalAttemptedQuestions", "savingCatgryData", "statsQuestAnsList", "division",
                          "isGameOver"};
    size_t last = 0;
    for (const char* key : keys) {
        // Searching with the quotes matches whole names only. Each key must be found after the
        // previous one, which proves the order; the opening brace puts even the first key past
        // position 0.
        const size_t at = text.find(std::string("\"") + key + "\"");
        ASSERT_NE(at, std::string::npos) << key;
        EXPECT_GT(at, last) << key;
        last = at;
    }
    // A floating-point zero is written with its decimal part.
    EXPECT_NE(text.find("\"scores\": 0.0"), std::string::npos);
    EXPECT_NE(text.find("\"savingCatgryData\": [\n    {"), std::string::npos);

    User back;
    ASSERT_TRUE(io::FromJson(text, back));
    // Writing the record that was read back must give the same text, which covers all written
    // fields without comparing them one by one.
    EXPECT_EQ(io::ToJson(back, true), text);
    EXPECT_EQ(back.statsQuestAnsList->at(0).categoryName, "History");
}

// Keys match whatever their case, also inside the nested list.
TEST(QuizRecords, UserReadIgnoresKeyCase) {
    User back;
    ASSERT_TRUE(io::FromJson(R"({"USERNAME":"Lee","totalscore":7,"SavingCatgryData":[{"headername":"Art"}]})", back));
    EXPECT_EQ(back.username, "Lee");
    EXPECT_EQ(back.totalScore, 7);
    EXPECT_EQ(back.savingCatgryData->at(0).headerName, "Art");
}

// UpdateData copies the list pointers, not the entries, so both players share them from then on.
// The entry added through the sender makes the receiver's list 1 + 1 = 2 long. The receiver's
// division is left alone.
TEST(QuizRecords, UpdateDataKeepsDivisionAndSharesTheLists) {
    User sender = SampleUser();
    User receiver;
    receiver.division = "South";
    receiver.UpdateData(sender);
    EXPECT_EQ(receiver.division, "South");
    EXPECT_EQ(receiver.totalScore, 55);
    sender.statsQuestAnsList->emplace_back(-1, 0, 5, 1, "Art", false);
    EXPECT_EQ(receiver.statsQuestAnsList->size(), 2u);
    EXPECT_EQ(receiver.savingCatgryData, sender.savingCatgryData);
}

// The file has more answers than the screen has buttons, and the reader keeps all five. Some leave
// out isCorrect, which is accepted. Null references stay null and are written out as null instead
// of being left out.
TEST(QuizRecords, QuestionFileWithNullReferencesAndManyAnswers) {
    const char* file = R"({"questionList":[{"id":7,"question":"Q?","typeIndex":3,"catgryCode":"3",
        "answers":[{"answer":"a","isCorrect":false},{"answer":"b","isCorrect":true},{"answer":"c"},
                   {"answer":"d"},{"answer":"e"}],
        "audio":null,"videoPath":"","spritePath":"","quest_sprite":null,"rightAnswer":1}]})";
    Quiz quiz;
    ASSERT_TRUE(io::FromJson(file, quiz));
    ASSERT_EQ(quiz.questionList.size(), 1u);
    const Question& q = quiz.questionList[0];
    EXPECT_EQ(q.quest_sprite, nullptr);
    EXPECT_EQ(q.answers.size(), 5u);
    EXPECT_TRUE(q.answers[1].isCorrect);
    const std::string written = io::ToJson(quiz, true);
    EXPECT_NE(written.find("\"audio\": null"), std::string::npos);
    EXPECT_NE(written.find("\"quest_sprite\": null"), std::string::npos);
    EXPECT_LT(written.find("\"audio\""), written.find("\"videoPath\""));
}

TEST(QuizRecords, QuestionFileWithWrongTypeIsRefused) {
    Quiz quiz;
    const auto result = io::FromJson(R"({"questionList":[{"id":"seven"}]})", quiz);
    EXPECT_FALSE(result);
    // The error names the full path with the list index, so a bad value can be found in a long
    // question file.
    EXPECT_NE(result.error.find("questionList[0].id"), std::string::npos);
}

// ASCII letters, digits, underscores and dots stay; spaces, tabs, punctuation such as hyphens and
// slashes, and every byte of a non-ASCII character are removed. In the fourth case only the
// accented and Arabic letters go, which leaves the two underscores side by side: "Caf__7".
TEST(QuizRecords, RemoveSpecialCharactersKeepsOnlyChannelSafeCharacters) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""},
        {"Quiz_Game_1", "Quiz_Game_1"},
        {"My Room! 2.0", "MyRoom2.0"},
        {"Caf\xC3\xA9_\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7_7", "Caf__7"},
        {"tab\there-and/slash", "tabhereandslash"},
    };
    for (const auto& c : cases) EXPECT_EQ(SpecialClass::RemoveSpecialCharacters(c.in), c.out) << c.in;
}

}  // namespace
