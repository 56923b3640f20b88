// Where the mail login comes from: the user name from the build settings, the password from the environment or
// from a file named by a build setting.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/LogCapture.h"
#include "platform/io/BuildSettings.h"
#include "platform/io/Files.h"
#include "platform/net/mail/MailCredentials.h"
#include "tests/support/TempFolders.h"

namespace nettest {
namespace {

// Checks which source wins when the mail login is put together. Each test sets overrides in the
// build settings, and the first also sets an environment variable, before credentials are read
// afresh with FromSettings. The settings are shared static state, so the destructor resets them to
// keep one test's overrides out of the next.
class SmtpCredentials : public ::testing::Test {
protected:
    ~SmtpCredentials() override { io::BuildSettings::Reset(); }
    engine::LogCapture log;
    io::TempDir folder{"mail-password"};
};

TEST_F(SmtpCredentials, ThePasswordComesFromTheEnvironmentElseTheFirstLineOfTheNamedFile) {
    // The CR LF and the second line show that the password ends before the line break, with no
    // stray CR left on it.
    ASSERT_TRUE(io::Files::WriteAll(folder / "password", "from-file\r\nsecond line\n"));
    struct Case {
        const char* environment;
        std::optional<std::string> file;  // relative to the test folder
        std::string password;
    };
    // An environment variable that is set but empty counts as not set, so the third case falls
    // through to the file.
    const Case cases[] = {
        {"from-env", "password", "from-env"},
        {nullptr, "password", "from-file"},
        {"", "password", "from-file"},
        {nullptr, std::nullopt, ""},
        {nullptr, "missing", ""},
    };
    for (const auto& c : cases) {
        io::ScopedEnv environment("QUIZ_MAIL_PASSWORD", c.environment);
        // Drops the previous case's override; without this the case with no file would still read
        // the one named before it.
        io::BuildSettings::Reset();
        if (c.file) io::BuildSettings::Override("mail.passwordFile", (folder / *c.file).string());
        const auto credentials = net::MailCredentials::FromSettings();
        EXPECT_EQ(credentials.password(), c.password) << c.file.value_or("no file");
        EXPECT_EQ(credentials.hasPassword(), !c.password.empty());
    }
    // The log gathers lines over all the cases; the file named "missing" in the last one is what
    // brings this line.
    EXPECT_TRUE(log.Contains("Mail password file missing"));
    EXPECT_FALSE(log.Contains("from-file"));
}

TEST_F(SmtpCredentials, TheUserNameIsTheMailUserElseTheSender) {
    io::BuildSettings::Override("mail.sender", "quiz@example.test");
    EXPECT_EQ(net::MailCredentials::FromSettings().userName(), "quiz@example.test");
    // The sender stays set, so this shows that the user setting takes precedence over it.
    io::BuildSettings::Override("mail.user", "quiz-login");
    EXPECT_EQ(net::MailCredentials::FromSettings().userName(), "quiz-login");
}

}  // namespace
}  // namespace nettest
