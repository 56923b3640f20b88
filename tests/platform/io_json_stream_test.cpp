// The reader without a tree reads every document as the tree reader does: the same records, or the same error
// with the record left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "io_json_records.h"
#include "platform/io/JsonStream.h"

namespace io {
namespace {
using test::Report;

// Every document is read on top of these values, so a field the reader leaves alone and a field it
// resets give different output.
Report Sample() {
    Report report;
    report.username = "Omar";
    report.quizScore = 7;
    report.statsQuestAnsList = {{"Paris", true, 1.5f}};
    report.savingCatgryData = {"science"};
    report.lastAnswer = std::make_shared<test::AnswerStat>(test::AnswerStat{"Paris", true, 1.5f});
    return report;
}

TEST(IoJsonStream, ReadsAsTheTreeReaderReads) {
    // 500 balanced levels under a key no field takes, with quizScore after them: the skipping has
    // to end at the right bracket for the 9 to be read.
    const std::string deep = std::string(500, '[') + std::string(500, ']');
    // The documents state no expected result. What the tree reader makes of each one is the
    // expectation, so a change made to both readers alike passes here.
    for (const std::string& json : std::vector<std::string>{
             R"({"username": "a", "quizScore": 3, "playedAt": -5e3, "ratio": 3, "bonus": 4,
                 "statsQuestAnsList": [{"answer": "x", "isCorrect": true, "time": 0.5}, {}],
                 "savingCatgryData": ["s", null], "lastAnswer": {"answer": "new"}})",
             R"({"USERNAME": "loud", "username": "exact", "UserName": "late", "QuizScore": 3, "quizscore": 4})",
             R"({"quizScore": 1, "quizScore": 2, "statsQuestAnsList": [{"answer": "a"}], "statsQuestAnsList": [{}]})",
             R"({"lastAnswer": {"answer": "first", "isCorrect": false}, "lastAnswer": {"time": 2}})",
             R"({"statsQuestAnsList": [{"answer": "a", "time": 2, "answer": "b"}, {"Time": 1, "time": 3, "TIME": 4}]})",
             R"({"statsQuestAnsList": [{"answer": "a", "isCorrect": true, "Answer": "b", "answer": null}]})",
             R"({"username": null, "bonus": null, "lastAnswer": null, "savingCatgryData": null, "statsQuestAnsList": [null]})",
             R"({"extra": {"deep": [1, {"username": "no"}]}, "more": )" + deep + R"(, "quizScore": 9})",
             "null",
             R"({"statsQuestAnsList": [{}, {}, {"isCorrect": "yes"}]})",
             R"({"quizScore": "7"})",
             R"({"quizScore": 7.5})",
             R"({"quizScore": 3000000000})",
             R"({"username": 5})",
             R"({"username": {"a": 1}})",
             R"({"lastAnswer": [1]})",
             R"({"statsQuestAnsList": {"answer": "x"}})",
             R"({"savingCatgryData": [["nested"]]})",
             R"({"ratio": "half"})",
             R"({"statsQuestAnsList": [{"time": 1e40}]})",
             R"([1, 2])",
             R"("text")",
             "",
             "{",
             "{\"username\": }",
             "{\"a\": \"\xff\"}",
             "{} trailing",
         }) {
        // Sample() makes a new lastAnswer at each call, so the two readers share no object and
        // neither can alter the other's input.
        Report byTree = Sample(), streamed = Sample();
        const JsonResult tree = FromJson(json, byTree);
        JsonResult stream;
        // Malformed text has to come back as a result too, not as an exception.
        EXPECT_NO_THROW(stream = FromJsonStreamed(json, streamed)) << json;
        EXPECT_EQ(stream.ok, tree.ok) << json;
        if (tree.ok) {
            EXPECT_EQ(ToJson(streamed, false), ToJson(byTree, false)) << json;
        } else if (tree.error.starts_with("malformed JSON")) {
            // Only the prefix is compared for malformed text, so the details after it may differ.
            // Any other error must match word for word.
            EXPECT_TRUE(stream.error.starts_with("malformed JSON")) << stream.error;
        } else {
            EXPECT_EQ(stream.error, tree.error) << json;
        }
        if (!stream.ok) {
            // This holds even when the fault comes late: in [{}, {}, {"isCorrect": "yes"}] the two
            // good elements before it must not reach the record.
            EXPECT_EQ(ToJson(streamed, false), ToJson(Sample(), false)) << json;
        }
    }
}

TEST(IoJsonStream, ListBoundsAndTopLevelLists) {
    // The bound is inclusive: two entries pass and a third is refused, with the field named in the
    // error.
    const JsonReadOptions options{.maxListLength = 2};
    Report read;
    EXPECT_TRUE(FromJsonStreamed(R"({"savingCatgryData": ["a", "b"]})", read, options));
    EXPECT_EQ(FromJsonStreamed(R"({"savingCatgryData": ["a", "b", "c"]})", read, options).error,
              "savingCatgryData: list longer than 2");
    std::vector<Report> list;
    // Indexes in the error path count from 0. Element 0 is valid, yet the list stays empty,
    // because a failed read hands over nothing.
    EXPECT_EQ(FromJsonStreamed(R"([{}, {"statsQuestAnsList": [{}, {"time": "late"}]}])", list).error,
              "[1].statsQuestAnsList[1].time: expected number");
    EXPECT_TRUE(list.empty());
}

// Deep nesting under a key no field takes is passed over without recursion.
TEST(IoJsonStream, DeepNestingUnderAnUnknownKey) {
    const std::string json = R"({"junk": )" + std::string(100000, '[') + std::string(100000, ']') + R"(, "quizScore": 5})";
    Report read;
    ASSERT_TRUE(FromJsonStreamed(json, read));
    EXPECT_EQ(read.quizScore, 5);
}

TEST(IoJsonStream, ASharedObjectIsNeverChanged) {
    Report read = Sample();
    // A second owner of the object, as other code might hold one. The reader has to put a new
    // object in the record rather than write into this one.
    const auto shared = read.lastAnswer;
    ASSERT_TRUE(FromJsonStreamed(R"({"lastAnswer": {"answer": "changed"}})", read));
    EXPECT_EQ(shared->answer, "Paris");
    EXPECT_EQ(read.lastAnswer->answer, "changed");
    // The document gives no isCorrect, so the true from Sample() has to carry over into the new
    // object.
    EXPECT_TRUE(read.lastAnswer->isCorrect);
}

}  // namespace
}  // namespace io
