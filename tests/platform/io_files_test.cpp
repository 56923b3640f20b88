/*
 * Checks reading, writing, appending, atomic replacement, listing and deletion on real files in a
 * temporary folder. Failures come back as an empty or false result with a log entry, while a
 * missing file or folder counts as an ordinary answer and logs nothing. An atomic write first
 * fills a file named like the target plus ".tmp" and then renames it over the target, so the old
 * contents survive a failure at either step.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolders.h"
#include "platform/engine/LogCapture.h"
#include "platform/io/Files.h"

namespace io {
namespace {

TEST(IoFiles, ReadingAMissingFileGivesNothingAndLogsNothing) {
    TempDataFolder folder;
    engine::LogCapture log;
    EXPECT_EQ(Files::ReadAll(folder / "nope.txt"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(IoFiles, ReadingAFolderIsAFailureThatIsLogged) {
    TempDataFolder folder;
    engine::LogCapture log;
    // The path exists but has no bytes to read. The result is the same as for a missing file, so
    // the log is what tells the two apart.
    EXPECT_EQ(Files::ReadAll(folder.Path()), std::nullopt);
    EXPECT_TRUE(log.Contains("cannot read"));
}

TEST(IoFiles, WriteCreatesTheParentFoldersAndReadsBackTheSameBytes) {
    TempDataFolder folder;
    const auto path = folder / "a/b/c.bin";
    // The explicit length of 14 keeps the zero byte, where the string would otherwise end after
    // "one". The newline and the 0xff check that nothing is translated.
    const std::string bytes("one\0two\nthree\xff", 14);
    ASSERT_TRUE(Files::WriteAll(path, bytes));
    EXPECT_EQ(Files::ReadAll(path), bytes);
    // Five bytes over fourteen: the old tail must be cut off.
    ASSERT_TRUE(Files::WriteAll(path, "short"));
    EXPECT_EQ(Files::ReadAll(path), "short");
}

TEST(IoFiles, AppendAddsToTheEndAndCreatesTheFile) {
    TempDataFolder folder;
    const auto path = folder / "logs/report.txt";
    // Neither the file nor its folder exists yet, so this call has to create both.
    ASSERT_TRUE(Files::Append(path, "first\n"));
    ASSERT_TRUE(Files::Append(path, "second\n"));
    EXPECT_EQ(Files::ReadAll(path), "first\nsecond\n");
}

TEST(IoFiles, AtomicWriteReplacesTheFileAndLeavesNoTempFile) {
    TempDataFolder folder;
    const auto path = folder / "sub/state.json";
    // With no target yet, the write must create the folder and the file; the next one replaces it.
    ASSERT_TRUE(Files::WriteAtomically(path, "old"));
    ASSERT_TRUE(Files::WriteAtomically(path, "new and longer"));
    EXPECT_EQ(Files::ReadAll(path), "new and longer");
    EXPECT_FALSE(Files::Exists(folder / "sub/state.json.tmp"));
}

TEST(IoFiles, AFailedAtomicWriteKeepsTheOldFile) {
    TempDataFolder folder;
    const auto path = folder / "state.json";
    ASSERT_TRUE(Files::WriteAll(path, "old"));
    // Something that cannot be opened as a file stands where the temp file goes.
    ASSERT_TRUE(Files::CreateDirectories(folder / "state.json.tmp/inside"));
    engine::LogCapture log;
    // Opening the temp file fails before the target is touched.
    EXPECT_FALSE(Files::WriteAtomically(path, "new"));
    EXPECT_EQ(Files::ReadAll(path), "old");
    // Cleaning up after the failure must not remove something that the write did not create.
    EXPECT_TRUE(Files::Exists(folder / "state.json.tmp/inside"));
    EXPECT_TRUE(log.Contains("cannot write"));
}

TEST(IoFiles, AFailedRenameKeepsTheOldContentsAndRemovesTheTempFile) {
    TempDataFolder folder;
    const auto target = folder / "taken";
    ASSERT_TRUE(Files::WriteAll(target / "child.txt", "keep me"));  // a non-empty folder cannot be renamed over
    engine::LogCapture log;
    // Here the temp file is written without trouble and the rename fails, so this is the case in
    // which a temp file is left to remove.
    EXPECT_FALSE(Files::WriteAtomically(target, "new"));
    EXPECT_EQ(Files::ReadAll(target / "child.txt"), "keep me");
    EXPECT_FALSE(Files::Exists(folder / "taken.tmp"));
    EXPECT_TRUE(log.Contains("cannot replace"));
}

TEST(IoFiles, ListIsSortedAndEmptyForAMissingFolder) {
    TempDataFolder folder;
    ASSERT_TRUE(Files::WriteAll(folder / "list/b.txt", "b"));
    ASSERT_TRUE(Files::WriteAll(folder / "list/a.txt", "a"));
    ASSERT_TRUE(Files::CreateDirectories(folder / "list/c"));
    // b.txt was written before a.txt, so the order comes from sorting. Folders are listed along
    // with files.
    const std::vector<std::filesystem::path> expected{folder / "list/a.txt", folder / "list/b.txt",
                                                      folder / "list/c"};
    EXPECT_EQ(Files::List(folder / "list"), expected);
    engine::LogCapture log;
    EXPECT_TRUE(Files::List(folder / "missing").empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(IoFiles, DeleteRemovesFilesAndFoldersAndAcceptsMissingOnes) {
    TempDataFolder folder;
    ASSERT_TRUE(Files::WriteAll(folder / "gone/deep/file.txt", "x"));
    ASSERT_TRUE(Files::WriteAll(folder / "single.txt", "x"));
    EXPECT_TRUE(Files::Delete(folder / "single.txt"));
    // A folder goes with everything in it.
    EXPECT_TRUE(Files::Delete(folder / "gone"));
    EXPECT_FALSE(Files::Exists(folder / "single.txt"));
    EXPECT_FALSE(Files::Exists(folder / "gone"));
    // Nothing to delete counts as success, since the path is gone as asked.
    EXPECT_TRUE(Files::Delete(folder / "never-there"));
}

TEST(IoFiles, CreateDirectoriesFailsWhenAFileIsInTheWay) {
    TempDataFolder folder;
    ASSERT_TRUE(Files::WriteAll(folder / "plain", "x"));
    engine::LogCapture log;
    EXPECT_FALSE(Files::CreateDirectories(folder / "plain/sub"));
    // Writing creates parent folders first, so it fails for the same reason.
    EXPECT_FALSE(Files::WriteAll(folder / "plain/sub/file.txt", "x"));
    EXPECT_TRUE(log.Contains("cannot create folder"));
    EXPECT_TRUE(Files::CreateDirectories(folder / "fresh/sub"));
    // An existing folder is a success, unlike std::filesystem::create_directories, which returns
    // false when it created nothing.
    EXPECT_TRUE(Files::CreateDirectories(folder / "fresh/sub"));
}

}  // namespace
}  // namespace io
