// Posting the session report from the master endpoint, and a failed post kept in the saved-report folder until a
// later start posts it with a 2xx answer.
#include <gtest/gtest.h>

#include <regex>

#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "services/PostOfflineDataCtrl.h"
#include "tests/services/report_fixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"

namespace {

// Used both to serve the answer and to check the request, so a post to another path is not given
// the prepared answer.
constexpr const char* kReportPath = "/api/v1/session_result";

// Sets up one category and one player with one answer, so each test has a session to report and
// only chooses how the server behaves.
class ReportUpload : public testsupport::ReportFixture {
protected:
    ReportUpload() {
        SetQuestionCategories({"Art"});
        AddPlayer("Ada", "ada@example.test", 20, 25, {StatisticsAnswer(-1, 11, 1, 11, "Art", true)});
    }
    // The base address with a trailing '/', as an operator may write it: the posts still go to kReportPath.
    void UseServer(const testsupport::LocalHttpServer& http) { io::BuildSettings::Override("content.server", http.Url("/")); }
    // A new saved-report check, run through its 10 s wait until `done` holds.
    bool CheckSavedReportsUntil(const std::function<bool()>& done) {
        // Each call makes a new component, which stands for a later start of the program. The
        // result is false when the condition does not come to hold while stepping.
        engine::GameObject::Create("Offline")->AddComponent<PostOfflineDataCtrl>();
        Advance(10.05);
        return testsupport::StepUntil(loop, done);
    }
};

// Follows one successful post from the endpoint to the server, and checks that nothing is left to
// send: the report object is emptied and the saved-report folder has no file.
TEST_F(ReportUpload, TheMasterPostsTheLocalFileAsJson) {
    testsupport::LocalHttpServer http;
    http.Serve(kReportPath, {200, "SUCCESS"});
    UseServer(http);

    server->PostReportData();

    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return log.Contains("1Status: SUCCESS"); }));
    const auto requests = http.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, kReportPath);
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    // LocalReport gives an empty string when there is no file, so without this check an empty body
    // would pass the comparison below.
    EXPECT_FALSE(LocalReport().empty());
    EXPECT_EQ(requests[0].body, LocalReport());
    EXPECT_TRUE(log.Contains("POSTING REPORT"));
    EXPECT_TRUE(log.Contains("Report : " + LocalReport()));
    EXPECT_FALSE(log.Contains("REPORT WAS SAVED TO THE LOCAL STORAGE"));
    auto* report = engine::GameObject::Find("PostReportData")->GetComponent<PostDataCtrl>();
    EXPECT_FALSE(report->report.has_value());
    EXPECT_TRUE(SavedReports().empty());
}

struct FailureCase {
    const char* name;
    bool unreachable;  // else the server answers 500
};

class FailedUpload : public ReportUpload, public ::testing::WithParamInterface<FailureCase> {};

// Takes one report through three servers: the first post fails and is saved, a second server
// refuses the saved file, and a third accepts it. Both kinds of first failure must lead to the
// same saved file.
TEST_P(FailedUpload, IsSavedAndPostedByALaterCheckUntilA2xxAnswer) {
    testsupport::LocalHttpServer first;
    first.Serve(kReportPath, {500, "Internal Server Error"});
    UseServer(first);
    // The address was taken while the server still ran, so the post goes to a port where nothing
    // answers any more.
    if (GetParam().unreachable) first.Shut();

    server->PostReportData();
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return log.Contains("REPORT WAS SAVED TO THE LOCAL STORAGE:\n"); }));
    EXPECT_TRUE(log.Contains("error: "));
    auto saved = SavedReports();
    ASSERT_EQ(saved.size(), 1u);
    // Three numbers, the last of four digits, are followed by three more of one or two digits, so
    // Report_5_3_2024_14_5_0 matches without leading zeros.
    EXPECT_TRUE(std::regex_match(saved[0].filename().string(), std::regex(R"(Report_\d{1,2}_\d{1,2}_\d{4}(_\d{1,2}){3})")))
        << saved[0];
    EXPECT_EQ(io::Files::ReadAll(saved[0]), LocalReport());

    // An error status is a failure, whatever its text says: the file stays.
    testsupport::LocalHttpServer refusing;
    refusing.Serve(kReportPath, {503, "SUCCESS"});
    UseServer(refusing);
    ASSERT_TRUE(CheckSavedReportsUntil([&] { return log.Contains("HTTP/1.1 503"); }));
    EXPECT_EQ(refusing.RequestCount(), 1u);
    // The same single path as before: the refused file was neither removed nor saved a second time
    // under another name.
    EXPECT_EQ(SavedReports(), saved);

    // A 2xx answer takes it, whatever its text says: the file goes.
    testsupport::LocalHttpServer taking;
    taking.Serve(kReportPath, {201, "stored"});
    UseServer(taking);
    ASSERT_TRUE(CheckSavedReportsUntil([&] { return SavedReports().empty(); }));
    const auto requests = taking.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, LocalReport());
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_TRUE(log.Contains("1Status: stored"));
    // One line for each of the two checks; the first post from the endpoint does not log it.
    EXPECT_EQ(log.Count("POST OFFLINE DATA REPORT"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedUpload,
                         ::testing::Values(FailureCase{"ErrorStatus", false}, FailureCase{"UnreachablePort", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Waits only until the request has arrived, then ends the scene with the upload still open.
TEST_F(ReportUpload, AReportStillUploadingWhenTheSceneEndsIsSaved) {
    testsupport::LocalHttpServer http;
    http.Serve(kReportPath, {200, "SUCCESS", "text/plain", {}, false, true});
    UseServer(http);

    server->PostReportData();
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() == 1; }));
    loop.scenes().UnloadAll();

    // No step runs after the unloading, so the report must have been saved during UnloadAll
    // itself.
    EXPECT_TRUE(log.Contains("REPORT WAS SAVED TO THE LOCAL STORAGE:\n"));
    const auto saved = SavedReports();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(io::Files::ReadAll(saved[0]), LocalReport());
}

}  // namespace
