/*
 * Checks that typed settings survive in settings.json, and what happens when that file is missing,
 * damaged or cannot be written. Prefs is static and its state outlives a test, so each test begins
 * with a TempDataFolder that points it at a folder of its own. Values are answered from memory
 * once the file is read. The tests therefore call Prefs::Reload, set the folder path again or read
 * the file directly whenever they need to prove what is on disk.
 */
#include <gtest/gtest.h>

#include <limits>

#include "tests/support/TempFolders.h"
#include "platform/engine/LogCapture.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"

namespace io {
namespace {

TEST(IoPrefs, TypedGettersReturnTheirDefaults) {
    TempDataFolder folder;
    EXPECT_EQ(Prefs::GetString("missing"), "");
    EXPECT_EQ(Prefs::GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
    EXPECT_FALSE(Files::Exists(folder / "settings.json"));  // reading alone writes nothing
}

// Nothing is converted: the text "12" is not parsed as a number, nor the number 12 turned into
// text. The defaults differ from the stored values, so a conversion would show.
TEST(IoPrefs, AValueOfTheOtherTypeReadsAsTheDefault) {
    TempDataFolder folder;
    ASSERT_TRUE(Prefs::SetString("name", "12"));
    ASSERT_TRUE(Prefs::SetInt("score", 12));
    EXPECT_EQ(Prefs::GetInt("name", -1), -1);
    EXPECT_EQ(Prefs::GetString("score", "none"), "none");
    EXPECT_EQ(Prefs::GetString("name"), "12");
    EXPECT_EQ(Prefs::GetInt("score"), 12);
}

TEST(IoPrefs, ValuesPersistAcrossReloadInOneJsonObject) {
    TempDataFolder folder;
    ASSERT_TRUE(Prefs::SetString("username", "Layla"));
    ASSERT_TRUE(Prefs::SetInt("quizScore", -42));
    ASSERT_TRUE(Prefs::SetInt("big", std::numeric_limits<int>::max()));
    ASSERT_TRUE(Prefs::SetString("username", "Layla N."));
    // The whole text is compared, so indentation and key order count. Setting username again
    // replaces its value but keeps its first place in the object.
    EXPECT_EQ(Files::ReadAll(folder / "settings.json"),
              "{\n  \"username\": \"Layla N.\",\n  \"quizScore\": -42,\n  \"big\": 2147483647\n}");
    // Without this the getters could answer from memory and prove nothing about the file.
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("username"), "Layla N.");
    EXPECT_EQ(Prefs::GetInt("quizScore"), -42);
    EXPECT_EQ(Prefs::GetInt("big"), std::numeric_limits<int>::max());
}

TEST(IoPrefs, HasKeyDeleteKeyAndDeleteAll) {
    TempDataFolder folder;
    ASSERT_TRUE(Prefs::SetString("a", "1"));
    ASSERT_TRUE(Prefs::SetInt("b", 2));
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("A"));  // keys are exact
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    // True means that nothing failed, not that a key was there to remove.
    EXPECT_TRUE(Prefs::DeleteKey("never-set"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::HasKey("b"));
    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("b"));
    Prefs::Reload();
    EXPECT_FALSE(Prefs::HasKey("b"));
    // DeleteAll leaves a file with an empty object rather than no file.
    EXPECT_EQ(Files::ReadAll(folder / "settings.json"), "{}");
}

TEST(IoPrefs, ABatchWritesOnceWhenTheLastBatchEnds) {
    TempDataFolder folder;
    ASSERT_TRUE(Prefs::SetString("kept", "1"));
    {
        Prefs::Batch outer;
        {
            Prefs::Batch inner;
            // Inside a batch, true does not mean the value is on disk yet.
            EXPECT_TRUE(Prefs::SetString("a", "1"));
            EXPECT_TRUE(Prefs::DeleteKey("kept"));
        }
        EXPECT_TRUE(Prefs::SetInt("b", 2));
        EXPECT_EQ(Prefs::GetString("a"), "1") << "read back before the write";
        // The inner batch has ended by now, but the outer one is still open, so the file keeps its
        // old text, including the key already deleted in memory.
        EXPECT_EQ(Files::ReadAll(folder / "settings.json"), "{\n  \"kept\": \"1\"\n}") << "not written yet";
    }
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetString("a"), "1");
    EXPECT_EQ(Prefs::GetInt("b"), 2);
    EXPECT_FALSE(Prefs::HasKey("kept"));
}

TEST(IoPrefs, ALeftoverTempFileFromACrashIsIgnoredAndALaterSaveWorks) {
    TempDataFolder folder;
    ASSERT_TRUE(Prefs::SetInt("volume", 3));
    ASSERT_TRUE(Prefs::SetString("language", "ar"));
    // The app died while writing: a partial temp file lies beside the good settings file.
    ASSERT_TRUE(Files::WriteAll(folder / "settings.json.tmp", "{\"volume\": 9, \"lang"));
    DataFolder::SetPath(folder.Path());  // a fresh start of the app on the same folder
    // The answer is 3 from the settings file, not 9 from the partial one.
    EXPECT_EQ(Prefs::GetInt("volume"), 3);
    EXPECT_EQ(Prefs::GetString("language"), "ar");
    ASSERT_TRUE(Prefs::SetInt("volume", 5));
    // A save goes through this same temp name, so the leftover must not block it and is gone
    // afterwards.
    EXPECT_FALSE(Files::Exists(folder / "settings.json.tmp"));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("volume"), 5);
    EXPECT_EQ(Prefs::GetString("language"), "ar");
}

TEST(IoPrefs, ACorruptFileIsLoggedKeptAsideAndTreatedAsEmpty) {
    TempDataFolder folder;
    ASSERT_TRUE(Files::WriteAll(folder / "settings.json", "{\"volume\": 3,"));
    // The file is not read until the first Prefs call, so the capture has to exist before GetInt
    // to see the message.
    engine::LogCapture log;
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_TRUE(log.Contains("is corrupt"));
    // The damaged text is kept byte for byte under another name, so the next save cannot overwrite
    // it.
    EXPECT_EQ(Files::ReadAll(folder / "settings.json.corrupt"), "{\"volume\": 3,");
    EXPECT_FALSE(Files::Exists(folder / "settings.json"));
    ASSERT_TRUE(Prefs::SetInt("volume", 4));
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("volume"), 4);
}

TEST(IoPrefs, AFileThatIsNotAnObjectCountsAsCorrupt) {
    TempDataFolder folder;
    // This is valid JSON, but an array has no keys to look up, so it is handled like damaged text.
    ASSERT_TRUE(Files::WriteAll(folder / "settings.json", "[1, 2]"));
    engine::LogCapture log;
    EXPECT_FALSE(Prefs::HasKey("anything"));
    EXPECT_TRUE(log.Contains("not a JSON object"));
    EXPECT_TRUE(Files::Exists(folder / "settings.json.corrupt"));
}

TEST(IoPrefs, IntegersOutsideIntAndOtherValuesReadAsDefaultsAndAreKept) {
    TempDataFolder folder;
    ASSERT_TRUE(Files::WriteAll(folder / "settings.json",
                                R"({"huge": 99999999999, "neg": -99999999999, "float": 1.5, "list": [1]})"));
    // 99999999999 does not fit a 32-bit int. It gives the default rather than a truncated number,
    // just as 1.5 below is not rounded.
    EXPECT_EQ(Prefs::GetInt("huge", 1), 1);
    EXPECT_EQ(Prefs::GetInt("neg", 2), 2);
    EXPECT_EQ(Prefs::GetInt("float", 3), 3);
    EXPECT_EQ(Prefs::GetString("list", "d"), "d");
    // Saving one key rewrites the whole file, so values the getters cannot return must be carried
    // along unchanged.
    ASSERT_TRUE(Prefs::SetInt("new", 1));
    const auto saved = ParseJson(*Files::ReadAll(folder / "settings.json"));
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["huge"], 99999999999);
    EXPECT_EQ((*saved)["list"], nlohmann::ordered_json::array({1}));
}

TEST(IoPrefs, ChangingTheDataFolderReadsTheOtherSettings) {
    TempDataFolder first;
    ASSERT_TRUE(Prefs::SetString("who", "first"));
    {
        TempDataFolder second;
        EXPECT_FALSE(Prefs::HasKey("who"));
        ASSERT_TRUE(Prefs::SetString("who", "second"));
    }
    // Setting the path makes Prefs drop the second folder's values and read this folder's file
    // again.
    DataFolder::SetPath(first.Path());
    EXPECT_EQ(Prefs::GetString("who"), "first");
}

TEST(IoPrefs, AFailedSaveIsReportedAndTheValueIsKeptForThisRun) {
    TempDataFolder folder;
    ASSERT_TRUE(Prefs::SetInt("kept", 1));
    // A directory that is not empty takes the temp file's name, so the save has nowhere to write.
    ASSERT_TRUE(Files::CreateDirectories(folder / "settings.json.tmp/blocker"));
    engine::LogCapture log;
    // False tells of the failed write only; the new value already counts in memory.
    EXPECT_FALSE(Prefs::SetInt("kept", 2));
    EXPECT_EQ(Prefs::GetInt("kept"), 2);
    ASSERT_TRUE(Files::Delete(folder / "settings.json.tmp"));
    // Save writes the value still held in memory, so the caller need not set it again once the
    // obstacle is gone.
    EXPECT_TRUE(Prefs::Save());
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("kept"), 2);
}

}  // namespace
}  // namespace io
