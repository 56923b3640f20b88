// The saved-report check 10 s after start: which files it takes, and the lines of a missing or empty folder.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "services/PostOfflineDataCtrl.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/TempFolders.h"

namespace {

// Both tests look for this line as the sign that a scan has ended, with its trailing space as part
// of the text.
constexpr const char* kResultLine = "CheckOfflineDataStatus finished in MultiThreading with result: SUCCESS ";

// Data folder, server address and answer are set in the constructor, so they are in place before a
// test creates the component that uses them.
class SavedReportScan : public testsupport::EngineFixture {
protected:
    SavedReportScan() {
        // The data folder's own path holds "Report", so only a match on file names tells the files apart.
        io::DataFolder::SetPath(root / "Reports");
        http.Serve("/api/v1/session_result", {200, "SUCCESS"});
        io::BuildSettings::Override("content.server", http.Url(""));
    }
    // This body runs before the members and the base class are destroyed, so the scenes unload
    // while the server, the folder and the loop still exist. The build settings and the data
    // folder are static state, and without the resets the next test would inherit this one's port
    // and path.
    ~SavedReportScan() override {
        loop.scenes().UnloadAll();
        io::BuildSettings::Reset();
        io::DataFolder::SetPath({});
    }
    std::filesystem::path Saved(const std::string& name) const { return root / "Reports" / "TempDataLocalSave" / name; }
    // Kept out of the constructor so that a test can lay out its files before the ten seconds
    // begin to count.
    void StartCheck() { engine::GameObject::Create("Offline")->AddComponent<PostOfflineDataCtrl>(); }

    io::TempDir root{"scan"};
    testsupport::LocalHttpServer http;
};

TEST_F(SavedReportScan, PostsOnlyFilesNamedAsReportsTenSecondsAfterStart) {
    io::Files::WriteAll(Saved("Report_5_3_2024_14_2_9"), R"({"campaign":"Other"})");
    io::Files::WriteAll(Saved("notes.txt"), R"({"note":1})");
    StartCheck();

    // 9.9 s stays short of the limit and the further 0.15 s reaches 10.05 s, which leaves a few
    // frames of 1/60 s as margin on either side.
    Advance(9.9);
    EXPECT_FALSE(log.Contains("CheckOfflineDataStatus"));
    EXPECT_EQ(http.RequestCount(), 0u);
    Advance(0.15);
    // The post finishes outside the stepped clock, so the loop is stepped until the report file is
    // gone, which is the sign that it was delivered.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !io::Files::Exists(Saved("Report_5_3_2024_14_2_9")); }));

    const auto requests = http.Requests();
    // An assertion that ends the test, because requests[0] below needs an entry.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, R"({"campaign":"Other"})");
    EXPECT_TRUE(io::Files::Exists(Saved("notes.txt")));
    EXPECT_TRUE(log.Contains(kResultLine));
    EXPECT_EQ(log.Count("POST OFFLINE DATA REPORT"), 1);
}

struct FolderCase {
    const char* name;
    bool makeFolder;
    const char* line;
};

class SavedReportFolder : public SavedReportScan, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(SavedReportFolder, EndsTheScanWithItsLine) {
    // The subfolder brings TempDataLocalSave into being without putting a file in it, so a folder
    // that holds only folders counts as empty. The other case leaves the whole path missing.
    if (GetParam().makeFolder) io::Files::CreateDirectories(Saved("empty-subfolder"));
    StartCheck();
    Advance(10.05);

    // Waiting for both lines makes the checks for no request and no post meaningful, since the
    // scan is over by then.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return log.Contains(GetParam().line) && log.Contains(kResultLine); }));
    EXPECT_EQ(http.RequestCount(), 0u);
    EXPECT_FALSE(log.Contains("POST OFFLINE DATA REPORT"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedReportFolder,
    ::testing::Values(FolderCase{"Missing", false, "CheckOfflineDataStatus(): dataLocalSaveDir isn't exists "},
                      FolderCase{"WithoutFiles", true, "Offline data folder is empty "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
