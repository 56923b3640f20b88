/*
 * Checks how the data folder is chosen and how relative paths are resolved against it. The chosen
 * folder is state shared by all static calls, so tests that set it directly end by clearing it,
 * while the others work in a TempDataFolder. Resolve gives the joined path, or nothing plus a log
 * entry when the path is refused, and it looks at both the spelling of the path and the symlinks
 * along it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/TempFolders.h"
#include "platform/engine/LogCapture.h"
#include "platform/io/DataFolder.h"
#include "platform/io/Files.h"

namespace io {
namespace {
namespace fs = std::filesystem;

TEST(IoDataFolder, UsesTheChosenFolderAndCreatesIt) {
    TempDir base("io-chosen");
    const fs::path dir = base / "nested";
    DataFolder::SetPath(dir);
    EXPECT_EQ(DataFolder::Path(), dir);
    EXPECT_TRUE(fs::is_directory(dir));
    // An empty path drops the choice and brings back the default, so later tests do not inherit a
    // temporary folder.
    DataFolder::SetPath({});
}

TEST(IoDataFolder, DefaultsToXdgDataHomeThenHome) {
    TempDir base("io-default");
    {
        ScopedEnv xdg("XDG_DATA_HOME", (base.Path() / "xdg").c_str());
        DataFolder::SetPath({});
        EXPECT_EQ(DataFolder::Path(), base / "xdg" / "quillora");
        EXPECT_TRUE(fs::is_directory(base / "xdg" / "quillora"));
    }
    {
        // A relative value is passed over and HOME decides instead.
        ScopedEnv xdg("XDG_DATA_HOME", "relative/is/ignored");
        ScopedEnv home("HOME", (base.Path() / "home").c_str());
        DataFolder::SetPath({});
        EXPECT_EQ(DataFolder::DefaultPath(), base / "home" / ".local" / "share" / "quillora");
        ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DataFolder::Path(), base / "home" / ".local" / "share" / "quillora");
        EXPECT_TRUE(fs::is_directory(base / "home" / ".local" / "share" / "quillora"));
    }
    DataFolder::SetPath({});
}

TEST(IoDataFolder, ResolveJoinsPathsThatStayInside) {
    TempDataFolder folder;
    EXPECT_EQ(DataFolder::Resolve("settings.json"), folder / "settings.json");
    EXPECT_EQ(DataFolder::Resolve("campaigns/en/tips.json"), folder / "campaigns/en/tips.json");
    // Resolving tidies the spelling: the leading "./" and the doubled slash disappear. The file
    // need not exist.
    EXPECT_EQ(DataFolder::Resolve("./a//b"), folder / "a/b");
}

TEST(IoDataFolder, ResolveRefusesPathsThatLeaveTheFolder) {
    TempDataFolder folder;
    // "a/../b" would end up inside the folder, but is refused as well. The length 8 keeps the zero
    // byte and the text after it in the string.
    for (const std::string& relative : {std::string("../outside.txt"), std::string("a/../../b"),
                                       std::string("a/../b"), std::string("/etc/passwd"), std::string(""),
                                       std::string("."), std::string("nul\0byte", 8)}) {
        // A new capture for each path, so a message from an earlier one cannot satisfy the check.
        engine::LogCapture log;
        EXPECT_EQ(DataFolder::Resolve(relative), std::nullopt) << relative;
        EXPECT_TRUE(log.Contains("refused a path that leaves the data folder")) << relative;
    }
}

TEST(IoDataFolder, ResolveRefusesSymlinksThatLeadOutside) {
    TempDataFolder folder;
    TempDir outside("io-outside");
    ASSERT_TRUE(Files::WriteAll(outside / "secret.txt", "x"));
    fs::create_directory_symlink(outside.Path(), folder / "escape");
    fs::create_symlink(outside / "secret.txt", folder / "secret-link");
    fs::create_directory_symlink(folder / "real", folder / "inner");  // stays inside: fine
    engine::LogCapture log;
    EXPECT_EQ(DataFolder::Resolve("escape/secret.txt"), std::nullopt);
    // The file does not exist yet, but the link above it is still followed, so new files cannot be
    // placed outside either.
    EXPECT_EQ(DataFolder::Resolve("escape/new.txt"), std::nullopt);
    EXPECT_EQ(DataFolder::Resolve("secret-link"), std::nullopt);
    // The result keeps the name of the link, not the folder it points to.
    EXPECT_EQ(DataFolder::Resolve("inner/file.txt"), folder / "inner/file.txt");
    EXPECT_EQ(log.Count("refused"), 3);
}

TEST(IoDataFolder, ResolveRejectsSiblingFoldersWithTheSamePrefix) {
    TempDataFolder folder;
    TempDir sibling("io-test-sibling");  // the same prefix as the data folder's name, but outside it
    fs::create_directories(sibling.Path());
    fs::create_directory_symlink(sibling.Path(), folder / "link");
    engine::LogCapture log;
    // Comparing the two paths as plain text could accept this one, so the check has to go by whole
    // folder names.
    EXPECT_EQ(DataFolder::Resolve("link/x"), std::nullopt);
}

}  // namespace
}  // namespace io
