// A prize won on the wheel: the mail to the player and the upload to the prize endpoint, against
// local servers.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/UITextHolder.h"
#include "platform/engine/GameObject.h"
#include "platform/io/BuildSettings.h"
#include "quiz/GameMngr.h"
#include "quiz/QuizMngr.h"
#include "services/SendEmailWithAttach.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/TempFolders.h"
#include "tests/support/TestCertificate.h"

namespace {

// Sends prizes through the real mail and upload code to an SMTP server and an HTTP server that run
// inside the test. The fixture points the build settings at both servers, then creates the player,
// the mailer and the game manager. Each test calls ReceiveRewardWon and steps the loop until the
// servers or the log show the result, because both deliveries finish some frames later. The tests
// cover the contents of both deliveries, the choice of the receiving address, and what is logged
// when both servers fail.
constexpr const char* kSender = "quiz@example.test";
constexpr const char* kPassword = "wheel-secret";

class PrizeDelivery : public testsupport::EngineFixture {
protected:
    // Members are initialised in the order they are declared, so the certificate already exists
    // when the SMTP server is built from it.
    PrizeDelivery() : smtp(certificate, {kSender, kPassword}), password("QUIZ_MAIL_PASSWORD", kPassword) {
        // With a trailing '/', as an operator may write it: the uploads still go to "/rewards/ReceiveReward.php".
        io::BuildSettings::Override("content.server", http.Url("/"));
        io::BuildSettings::Override("mail.host", "127.0.0.1");
        io::BuildSettings::Override("mail.port", std::to_string(smtp.port()));
        // The mail client is given the same certificate the local server was built with, which
        // lets it accept that server.
        io::BuildSettings::Override("mail.caFile", certificate.pemFile().string());
        io::BuildSettings::Override("mail.sender", kSender);
        io::BuildSettings::Override("managerRewardEmail", "prizes@example.test");
        auto* managers = engine::GameObject::Create("Managers");
        auto* round = managers->AddComponent<QuizMngr>();
        round->userDetailsRef->username = "Ada";
        round->userDetailsRef->userEmail = "ada@example.test";
        // The components are added after the overrides, so a setting read as early as their
        // creation already names the local servers.
        managers->AddComponent<SendEmailWithAttach>();
        game = managers->AddComponent<GameMngr>();
    }
    ~PrizeDelivery() override {
        // The scene goes first, while the local servers still exist: members are destroyed only
        // after this body has run. The settings are reset last so that no override reaches the
        // next test.
        loop.scenes().UnloadAll();
        io::BuildSettings::Reset();
    }

    // The order of these members matters: the certificate has to stay above the SMTP server that
    // is built from it.
    io::TempDataFolder data;
    testsupport::TestCertificate certificate;
    testsupport::LocalSmtpServer smtp;
    testsupport::LocalHttpServer http;
    io::ScopedEnv password;
    GameMngr* game = nullptr;
};

TEST_F(PrizeDelivery, EachPrizeIsMailedAndUploadedOnce) {
    http.Serve("/rewards/ReceiveReward.php", {200, "stored"});
    game->ReceiveRewardWon("T-shirt");
    game->ReceiveRewardWon("Mug");
    // Waits for both servers, as mail and upload finish independently. Stopping here on failure
    // also keeps the indexing below within range.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() == 2 && smtp.Messages().size() == 2; }));
    const auto requests = http.Requests();
    // The form fields in the order they are sent. The checks below use the same positions, so part
    // 2 is the receiver and part 5 the reward.
    const char* names[] = {"fileName", "date", "receiveremail", "name", "email", "reward"};
    for (const auto& request : requests) {
        EXPECT_EQ(request.path, "/rewards/ReceiveReward.php");
        ASSERT_EQ(request.parts.size(), 6u);
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(request.parts[i].name, names[i]);
        EXPECT_EQ(request.parts[2].content, "prizes@example.test");
        EXPECT_EQ(request.parts[3].content, "Ada");
        EXPECT_EQ(request.parts[4].content, "ada@example.test");
        EXPECT_EQ(request.parts[1].content.find('/'), std::string::npos);
    }
    // The two uploads run side by side, so they may arrive in either order.
    const std::set<std::string> rewards{requests[0].parts[5].content, requests[1].parts[5].content};
    EXPECT_EQ(rewards, (std::set<std::string>{"T-shirt", "Mug"}));
    const auto mails = smtp.Messages();
    EXPECT_EQ(mails[0].mailFrom, kSender);
    // The mail goes to the player, while the prize address travels only as a field of the upload.
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"ada@example.test"});
    EXPECT_NE(mails[0].data.find("Congratulation Ada, You won a "), std::string::npos);
    // A request reaches the server before the client has handled its reply, so the completion
    // lines need a wait of their own. The password check comes last so that it covers the log of
    // both deliveries.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return log.Count("Form upload complete!") == 2; }));
    EXPECT_FALSE(log.Contains(kPassword));
}

// The first prize is sent while the label has text, so the label's address is used. The second is
// sent with an empty label and falls back to the managerRewardEmail setting.
TEST_F(PrizeDelivery, ReceiverIsWhatTheInterfaceTextTableShowsElseTheBuildSetting) {
    auto* table = engine::GameObject::Create("Texts")->AddComponent<UITextHolder>();
    auto* label = engine::GameObject::Create("RewardEmail")->AddComponent<ui::Text>();
    table->allText = {{"managerRewardEmail", {label}}};
    http.Serve("/rewards/ReceiveReward.php", {200, "stored"});
    label->text = "campaign-prizes@example.test";
    game->ReceiveRewardWon("T-shirt");
    // The label is emptied only after the first upload has arrived, so the change cannot affect
    // that request.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() == 1; }));
    label->text = "";
    game->ReceiveRewardWon("Mug");
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() == 2; }));
    std::set<std::string> receivers;
    for (const auto& request : http.Requests()) receivers.insert(request.parts.at(2).content);
    EXPECT_EQ(receivers, (std::set<std::string>{"campaign-prizes@example.test", "prizes@example.test"}));
}

// Both deliveries fail at once here: the upload gets a 500 reply and the mail server is shut
// before the prize is won.
TEST_F(PrizeDelivery, FailedUploadAndDeadMailServerAreLoggedAndTheGameGoesOn) {
    http.Serve("/rewards/ReceiveReward.php", {500, "Internal Server Error"});
    smtp.Shut();
    game->ReceiveRewardWon("Cap");
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return log.Contains("Form upload failed!"); }));
    EXPECT_TRUE(log.Contains("HTTP/1.1 500"));
    const auto errorLines = [&] {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Error: ")) lines.push_back(line.text);
        return lines;
    };
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return !errorLines().empty(); }));
    // Another second of frames gives a repeated or additional error time to appear. The comparison
    // then demands exactly one such line.
    Advance(1);
    EXPECT_EQ(errorLines(), std::vector<std::string>{"Error: Cannot connect to the mail server"});
}

}  // namespace
