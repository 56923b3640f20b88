/*
 * Checks how Resources turns a short name into a file below the assets root. TempAssets makes a
 * folder and points QUIZ_ASSETS at it for its own lifetime, so a test sees just the files it
 * wrote. The files hold a word naming their kind, and the text that comes back shows which
 * candidate won. LogCapture tells a quiet miss from a refusal, which is logged.
 */
#include <gtest/gtest.h>

#include "tests/support/TempFolders.h"
#include "platform/engine/LogCapture.h"
#include "platform/io/Files.h"
#include "platform/io/Resources.h"

namespace io {
namespace {
namespace fs = std::filesystem;

// A temporary assets folder named by QUIZ_ASSETS for one test.
class TempAssets {
public:
    TempAssets() : root_(MadeRoot()), env_("QUIZ_ASSETS", root_.c_str()) {}
    ~TempAssets() { fs::remove_all(root_); }
    fs::path operator/(const fs::path& relative) const { return root_ / relative; }
    const fs::path& Root() const { return root_; }

private:
    // Static because it runs while root_ is still being initialised, when no finished object
    // exists.
    static fs::path MadeRoot() {
        fs::path root = UniqueTempPath("io-assets");
        fs::create_directories(root);
        return root;
    }
    // Must stay declared before env_: members are initialised in this order, and env_ reads
    // root_.c_str().
    fs::path root_;
    ScopedEnv env_;
};

TEST(IoResources, RootIsTheBuildAssetsFolderUnlessTheEnvironmentSaysOtherwise) {
    {
        // Removing the variable keeps a value set on the developer's machine from hiding the
        // built-in folder.
        ScopedEnv unset("QUIZ_ASSETS", nullptr);
        EXPECT_EQ(Resources::Root(), fs::path(QUIZ_ASSETS_DIR));
    }
    TempAssets assets;
    EXPECT_EQ(Resources::Root(), assets.Root());
}

TEST(IoResources, TextTriesJsonThenTxtThenTheExactName) {
    TempAssets assets;
    ASSERT_TRUE(Files::WriteAll(assets / "Quiz/DefaultQuestions.json", "json"));
    ASSERT_TRUE(Files::WriteAll(assets / "Quiz/DefaultQuestions.txt", "txt"));
    ASSERT_TRUE(Files::WriteAll(assets / "Texts/Ui.txt", "ui"));
    ASSERT_TRUE(Files::WriteAll(assets / "Texts/README", "exact"));
    EXPECT_EQ(Resources::LoadText("Quiz/DefaultQuestions"), "json");
    EXPECT_EQ(Resources::LoadText("Texts/Ui"), "ui");
    EXPECT_EQ(Resources::LoadText("Texts/README"), "exact");
    // A name that already has its extension falls through to the exact match, which reaches the
    // .txt file although a .json one exists.
    EXPECT_EQ(Resources::LoadText("Quiz/DefaultQuestions.txt"), "txt");
    engine::LogCapture log;
    EXPECT_EQ(Resources::LoadText("Quiz/Missing"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("Quiz"), std::nullopt);  // a folder is not a resource
    EXPECT_TRUE(log.Lines().empty());
}

TEST(IoResources, PicturesTryPngThenJpgThenTheExactName) {
    TempAssets assets;
    ASSERT_TRUE(Files::WriteAll(assets / "Pictures/Wheel.jpg", "jpg"));
    ASSERT_TRUE(Files::WriteAll(assets / "Pictures/Logo.png", "png"));
    ASSERT_TRUE(Files::WriteAll(assets / "Pictures/Logo.jpg", "jpg"));
    ASSERT_TRUE(Files::WriteAll(assets / "Pictures/Icon.webp", "webp"));
    EXPECT_EQ(Resources::LoadBytes("Pictures/Logo"), "png");
    EXPECT_EQ(Resources::LoadBytes("Pictures/Wheel"), "jpg");
    EXPECT_EQ(Resources::LoadBytes("Pictures/Icon.webp"), "webp");
    // The .webp file is found by its full name alone, as that extension is not one of those tried.
    EXPECT_EQ(Resources::LoadBytes("Pictures/Icon"), std::nullopt);
}

TEST(IoResources, RefusesPathsThatLeaveTheRoot) {
    TempAssets assets;
    TempDir outside("io-assets-outside");
    ASSERT_TRUE(Files::WriteAll(outside / "secret.json", "secret"));
    // The link's own path lies inside the root but its target does not, so comparing path text
    // alone would let it through.
    fs::create_directory_symlink(outside.Path(), assets / "linked");
    // An absolute path counts as leaving too: joining it to the root with operator/ would discard
    // the root.
    for (const char* path : {"../secret", "/etc/hostname", "linked/secret", ""}) {
        engine::LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(log.Contains("refused a resource path")) << path;
    }
}

}  // namespace
}  // namespace io
