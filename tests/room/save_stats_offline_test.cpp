// Pending-user files: numbered saves, the scan that publishes and deletes them one a second, the files it
// leaves alone or skips, and the two operator buttons of the main scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"
#include "platform/io/Json.h"
#include "platform/io/Prefs.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/EventSystem.h"
#include "quiz/QuizMngr.h"
#include "quiz/RXMsg.h"
#include "quiz/User.h"
#include "room/SaveStatsOffline.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MainGameFixture.h"
#include "tests/support/TempFolders.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Only the name is set and the rest keeps its defaults, so two players of the same name give the
// same JSON text.
std::shared_ptr<User> Player(const std::string& name) {
    auto user = std::make_shared<User>();
    user->username = name;
    return user;
}

// The tests compare whole files with this text, so the second argument has to match the format in
// which the store writes.
std::string Record(const std::string& name) { return io::ToJson(*Player(name), true); }

// The usernames of the ADD_NEW_USER records `store` publishes, in order.
void RecordPublished(SaveStatsOffline& store, Names& names) {
    rx::MessageBroker::Default()
        .Receive<RXMsg>([&store, &names](const RXMsg& m) {
            if (m.msgID() != MSG_ID::ADD_NEW_USER) return;
            EXPECT_EQ(m.sender(), &store);
            const auto user = m.data().As<User>();
            // A failed ASSERT leaves only this lambda, not the test; it keeps the next line from
            // using a null record.
            ASSERT_TRUE(user);
            names.push_back(user->username);
        })
        .AddTo(store);
}

// A store next to a QuizMngr, with its files in a temporary data folder. Saves write numbered
// files; a scan reads them back and publishes their records, which the listener set up in SetUp
// collects in `published`.
class PendingUserFiles : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* managers = engine::GameObject::Create("Managers");
        // The name marks the current player's record, which DummyDataSaving saves without being
        // given one.
        managers->AddComponent<QuizMngr>()->userDetailsRef->username = "Current";
        store = managers->AddComponent<SaveStatsOffline>();
        RecordPublished(*store, published);
        // The store creates its folder when it starts, so this frame has to run before a test
        // writes files there.
        Frame();
    }

    fs::path Folder() const { return data / "PendingUserData"; }
    fs::path Numbered(int n) const { return Folder() / ("PendingUserDataFile_" + std::to_string(n) + ".txt"); }
    void Save(const std::string& name) { store->SaveUserOffline(Player(name)); }
    // The names of the folder's entries, sorted.
    Names Remaining() const {
        Names names;
        for (const auto& entry : io::Files::List(Folder())) names.push_back(entry.filename().string());
        return names;
    }
    void EmptyFolder() {
        for (const auto& entry : io::Files::List(Folder())) io::Files::Delete(entry);
    }
    // Scans and runs the send to its end.
    void ScanToTheEnd() {
        store->CheckForPendingUserFiles();
        // The first file goes out at once and the list is cleared one second after the last. Two
        // files are sent at 0 s and 1 s and the send ends at 2 s, so 2.5 s is enough. The size is
        // read before time moves, while the list is still full.
        Advance(static_cast<double>(store->pendingFilesName.size()) + 0.5);
        ASSERT_TRUE(store->pendingFilesName.empty());
    }

    io::TempDataFolder data;
    SaveStatsOffline* store = nullptr;
    Names published;
};

TEST_F(PendingUserFiles, StartCreatesTheFolder) {
    EXPECT_TRUE(fs::is_directory(Folder()));
    EXPECT_TRUE(log.Contains("Directory Created : " + (io::DataFolder::Path() / "PendingUserData").string() + "/"));
}

TEST_F(PendingUserFiles, EachSaveTakesTheNextNumberAndWritesTheRecordItIsGiven) {
    // The numbers go on from this preference, so the test can count from 1 only if it is not there
    // yet.
    ASSERT_FALSE(io::Prefs::HasKey("LastUserNum"));
    // Three ways into the same save. The names differ, so each file shows whose record was
    // written.
    struct Case {
        const char* how;
        std::function<void()> save;
        const char* written;
    } cases[] = {
        {"a record given", [&] { Save("Given"); }, "Given"},
        {"the current player's", [&] { store->DummyDataSaving(); }, "Current"},
        {"a broker message",
         [&] { rx::MessageBroker::Default().Publish(RXMsg::Create(nullptr, MSG_ID::SAVE_STATS_OFFLINE, Player("Sent"))); },
         "Sent"},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        c.save();
        ++number;
        const std::string name = "PendingUserDataFile_" + std::to_string(number) + ".txt";
        EXPECT_EQ(io::Prefs::GetInt("LastUserNum"), number);
        EXPECT_EQ(store->offlineUserFileNum, number);
        EXPECT_EQ(store->userOfflineFileName, name);
        EXPECT_EQ(fs::path(store->userOfflineFilePath), Folder() / name);
        EXPECT_EQ(io::Files::ReadAll(Folder() / name), Record(c.written));
    }
    // One message for each save, whichever way it came in.
    EXPECT_EQ(log.Count("Data Saved Locally"), 3);
}

TEST_F(PendingUserFiles, ASaveOfAnythingButAPlayerRecordUsesUpANumberAndLeavesAnEmptyFile) {
    struct Case {
        const char* what;
        std::function<void()> save;
    } cases[] = {
        {"no data", [&] { store->SaveUserOffline({}); }},
        {"another record", [&] { store->SaveUserOffline(std::make_shared<int>(7)); }},
        {"a broker message without data",
         [] { rx::MessageBroker::Default().Publish(RXMsg::Create(MSG_ID::SAVE_STATS_OFFLINE)); }},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.save();
        // The number is taken and the file made even though there is no record to write, so the
        // numbering does not depend on the data.
        EXPECT_EQ(io::Files::ReadAll(Numbered(++number)), "");
    }
    // The three saves above used up 1 to 3, so this record goes to file 4, and it alone logs a
    // completed save.
    Save("After");
    EXPECT_EQ(io::Files::ReadAll(Numbered(4)), Record("After"));
    EXPECT_EQ(log.Count("Data Saved Locally"), 1);
}

TEST_F(PendingUserFiles, AScanSendsOneFileASecondAndNumbersAreNotReused) {
    Save("A");
    Save("B");
    Save("C");
    store->CheckForPendingUserFiles();
    // The first file is sent within the call itself, before any time passes, and is deleted by
    // then.
    EXPECT_EQ(published, Names{"A"});
    EXPECT_FALSE(fs::exists(Numbered(1)));
    // The checks fall at 0.9, 1.1, 2.1 and 3.1 s, around the sends of B at 1 s and C at 2 s and
    // the end of the send at 3 s.
    Advance(0.9);
    EXPECT_EQ(published, Names{"A"});
    EXPECT_TRUE(fs::exists(Numbered(2)));
    Advance(0.2);
    EXPECT_EQ(published, (Names{"A", "B"}));
    Advance(1);
    EXPECT_EQ(published, (Names{"A", "B", "C"}));
    EXPECT_EQ(store->pendingFilesName.size(), 3u);  // emptied only when the send ends
    Advance(1);
    EXPECT_TRUE(store->pendingFilesName.empty());
    EXPECT_TRUE(Remaining().empty());
    // The folder is empty again, yet the number is 4: it follows the count of saves, not the files
    // present.
    Save("D");
    EXPECT_EQ(store->offlineUserFileNum, 4);
    EXPECT_EQ(io::Files::ReadAll(Numbered(4)), Record("D"));
}

TEST_F(PendingUserFiles, FilesAreSentInNumberOrderNotInListingOrder) {
    // Sorted as text, 10 would come between 1 and 2; the numbers themselves must be compared.
    const std::pair<int, const char*> files[] = {{10, "Ten"}, {2, "Two"}, {9, "Nine"}, {1, "One"}};
    for (const auto& [number, name] : files) io::Files::WriteAll(Numbered(number), Record(name));
    ScanToTheEnd();
    EXPECT_EQ(published, (Names{"One", "Two", "Nine", "Ten"}));
}

TEST_F(PendingUserFiles, NamesWithoutADigitRightBeforeTxtAreNeitherSentNorDeleted) {
    // Notes_3.txt does end in a digit but lacks the usual beginning; the other three have the
    // beginning but no digit before the ending. The list is kept in sorted order because it is
    // compared with Remaining below.
    const Names leftAlone = {"Notes_3.txt", "PendingUserDataFile_.txt", "PendingUserDataFile_1a.txt",
                             "PendingUserDataFile_b.txt"};
    for (const auto& name : leftAlone) io::Files::WriteAll(Folder() / name, Record(name));
    io::Files::WriteAll(Numbered(3), Record("Three"));
    ScanToTheEnd();
    EXPECT_EQ(published, Names{"Three"});
    EXPECT_EQ(Remaining(), leftAlone);
}

TEST_F(PendingUserFiles, AnEmptyFileIsDeletedWithoutAMessage) {
    io::Files::WriteAll(Numbered(1), "");
    io::Files::WriteAll(Numbered(2), Record("Two"));
    store->CheckForPendingUserFiles();
    // The empty file uses up the first turn: it is deleted at once with nothing published, and
    // file 2 follows a second later.
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(fs::exists(Numbered(1)));
    Advance(1.1);
    EXPECT_EQ(published, Names{"Two"});
}

TEST_F(PendingUserFiles, AFileThatIsNoReadableRecordIsSkippedAndKeptWhileTheScanGoesOn) {
    struct Case {
        const char* what;
        // Puts the unreadable entry at the path it is given, always number 1 here, so that it
        // comes before the good file 2.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"not JSON", [](const fs::path& p) { io::Files::WriteAll(p, "player data"); }},
        {"not an object", [](const fs::path& p) { io::Files::WriteAll(p, "[1, 2]"); }},
        {"a field of the wrong type", [](const fs::path& p) { io::Files::WriteAll(p, R"({"userAge": "forty"})"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The entry of the case before was kept on purpose and would otherwise still be in the
        // folder.
        EmptyFolder();
        published.clear();
        log.Clear();
        c.make(Numbered(1));
        io::Files::WriteAll(Numbered(2), Record("Two"));
        ScanToTheEnd();
        EXPECT_EQ(published, Names{"Two"});
        EXPECT_TRUE(log.Contains("Pending file " + Numbered(1).string() + " skipped"));
        // File 2 was sent and deleted; the skipped entry stays where it was.
        EXPECT_EQ(Remaining(), Names{Numbered(1).filename().string()});
    }
}

TEST_F(PendingUserFiles, AFileThatVanishesBeforeItsTurnIsSkipped) {
    for (const char* name : {"One", "Two", "Three"}) Save(name);
    store->CheckForPendingUserFiles();
    // The scan has already listed all three files and sent the first, so the second is missing
    // only when its turn comes.
    fs::remove(Numbered(2));
    Advance(2.1);
    EXPECT_EQ(published, (Names{"One", "Three"}));
    EXPECT_TRUE(log.Contains("Pending file " + Numbered(2).string() + " skipped: it is gone"));
}

TEST_F(PendingUserFiles, ASecondScanWhileOneRunsIsIgnored) {
    for (const char* name : {"A", "B", "C"}) Save(name);
    store->CheckForPendingUserFiles();
    // At 1.1 s A and B have been sent and C is still waiting, so the scan below falls into a
    // running send.
    Advance(1.1);
    store->CheckForPendingUserFiles();
    EXPECT_EQ(published, (Names{"A", "B"}));
    EXPECT_TRUE(log.Contains("the new scan is ignored"));
    // 3.1 s after the first scan C has gone out once and the send has ended, so the refused scan
    // neither repeated nor stopped it.
    Advance(2);
    EXPECT_EQ(published, (Names{"A", "B", "C"}));
    Save("D");  // once the send has ended, a scan runs again
    store->CheckForPendingUserFiles();
    EXPECT_EQ(published, (Names{"A", "B", "C", "D"}));
}

// Loads the whole main scene, because what is tested is that its buttons are connected to the
// store.
class PendingUserButtons : public testsupport::MainGameFixture {};

TEST_F(PendingUserButtons, TheRegistrationScreenSavesAndSendsThePlayersRecord) {
    LoadMainGame();
    const std::string strip = "MainCanvas/RegistrationCanvas/PendingUserFiles/";
    // The button need not be there right after loading, so the test waits for it for up to 10 s.
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find(strip + "SaveOffline"); }, 10));
    auto* store = engine::GameObject::Find("Managers")->GetComponent<SaveStatsOffline>();
    ASSERT_TRUE(store);
    Names published;
    RecordPublished(*store, published);
    // A reference to the current player's own record, so the name set here is what the save button
    // writes.
    User& player = *QuizMngr::Instance->userDetailsRef;
    player.username = "Kiosk";
    const fs::path file = data / "PendingUserData" / "PendingUserDataFile_1.txt";

    ASSERT_TRUE(ui::EventSystem::Instance->Click(*engine::GameObject::Find(strip + "SaveOffline")));
    EXPECT_EQ(io::Files::ReadAll(file), io::ToJson(player, true));
    ASSERT_TRUE(ui::EventSystem::Instance->Click(*engine::GameObject::Find(strip + "SendPending")));
    // No time has to pass, since a scan sends its first file at once.
    EXPECT_EQ(published, Names{"Kiosk"});
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
