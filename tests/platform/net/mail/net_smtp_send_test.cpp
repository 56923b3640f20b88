// Sending mail to a local SMTP server over STARTTLS: what arrives, and how sends fail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/LogCapture.h"
#include "platform/engine/MainLoop.h"
#include "platform/io/Files.h"
#include "platform/net/mail/SmtpClient.h"
#include "tests/support/LocalServerWait.h"
#include "tests/support/LocalSmtpServer.h"
#include "tests/support/ReceivedMail.h"
#include "tests/support/TempFolders.h"

namespace nettest {
namespace {

using namespace std::string_literals;

// Sends real mails through the client to a local server and checks both what the server stored and
// what the sender was told. Most tests go through SendAndWait, which steps the main loop until the
// callback has run; nothing is delivered unless that loop is stepped. The server accepts only the
// login defined here. Failures are seen in two places, the callback's error text and the captured
// log, and the tests pin down which of them is used when.
constexpr const char* kUser = "quiz@example.test";
constexpr const char* kPassword = "s3cret-Pa55word";

class SmtpSend : public ::testing::Test {
protected:
    // Filled in by the send callback; calls is a count and not a flag, so that a second delivery
    // would be noticed.
    struct Outcome {
        int calls = 0;
        bool sent = false;
        std::string error;
    };

    // With false the certificate path is left empty, so the client is not told of the test
    // certificate and the TLS step has to fail.
    net::SmtpSettings Settings(bool trustTestCertificate = true) const {
        return {"127.0.0.1", server.port(), trustTestCertificate ? certificate.pemFile().string() : "", 10};
    }

    static net::MailMessage Message() {
        net::MailMessage message;
        message.fromAddress = kUser;
        message.fromName = "Quiz Bot";
        message.toAddress = "bea@example.test";
        message.subject = "Ergebnis: 7 ✓ — نتيجة الاختبار";
        // SMTP ends a message at a line holding a single dot, so a line starting with a dot must
        // be escaped by the sender and restored by the receiver. Comparing the whole body proves
        // that it survives.
        message.body = "You answered 7 of 10.\r\n.A line that starts with a dot.\r\n";
        return message;
    }

    // Sends through a client of its own and steps frames until the outcome is delivered, then one frame more.
    Outcome SendAndWait(net::MailMessage message, const net::SmtpSettings& settings,
                        const net::MailCredentials& credentials = {kUser, kPassword}) {
        net::SmtpClient mail(loop, settings, credentials);
        Outcome outcome;
        mail.Send(std::move(message), [&outcome](bool sent, const std::string& error) {
            ++outcome.calls;
            outcome.sent = sent;
            outcome.error = error;
        });
        // Even a refusal known at once must wait for the loop, so callers never have their
        // callback run inside Send.
        EXPECT_EQ(outcome.calls, 0) << "delivered inside Send, not at a poll";
        EXPECT_TRUE(testsupport::StepUntil(loop, [&] { return outcome.calls > 0; }));
        // The extra frame would bring out a callback that is delivered twice.
        loop.Step(1.0 / 60.0);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(mail.PendingCount(), 0u);
        return outcome;
    }

    // With nothing received this parses an empty text, so the checks that follow fail rather than
    // read past the end of the list.
    testsupport::ReceivedMail LastMessage() const {
        const auto messages = server.Messages();
        return testsupport::ReceivedMail(messages.empty() ? "" : messages.back().data);
    }

    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines())
            if (line.text.starts_with("Error: ")) lines.push_back(line.text);
        return lines;
    }

    // The server is built from the certificate, so the certificate has to be declared first;
    // members are initialized in the order of declaration.
    testsupport::TestCertificate certificate;
    testsupport::LocalSmtpServer server{certificate, {kUser, kPassword}};
    engine::LogCapture log;
    engine::MainLoop loop;
};

TEST_F(SmtpSend, DeliversSenderRecipientSubjectAndBodyAfterLoggingInWithEitherMechanism) {
    const std::string offers[] = {"PLAIN LOGIN", "PLAIN", "LOGIN"};
    for (const auto& offer : offers) {
        // Set before the client connects, so each round logs in with only the mechanisms offered
        // here.
        server.Offer(offer);
        const Outcome outcome = SendAndWait(Message(), Settings());
        EXPECT_TRUE(outcome.sent) << offer << ": " << outcome.error;
        EXPECT_EQ(outcome.error, "");

        const auto messages = server.Messages();
        ASSERT_FALSE(messages.empty()) << offer;
        EXPECT_EQ(messages.back().login, kUser);
        EXPECT_EQ(messages.back().mailFrom, kUser);
        EXPECT_EQ(messages.back().recipients, std::vector<std::string>{"bea@example.test"});
        const auto mail = LastMessage();
        EXPECT_EQ(mail.Header("From"), "Quiz Bot <quiz@example.test>");
        EXPECT_EQ(mail.Header("To"), "<bea@example.test>");
        // The subject has non-ASCII characters and travels encoded; it is compared here in its
        // decoded form.
        EXPECT_EQ(mail.Header("Subject"), Message().subject);
        EXPECT_EQ(mail.HeaderCount("Date"), 1);
        ASSERT_EQ(mail.parts().size(), 1u);
        EXPECT_EQ(mail.parts()[0].contentType, "text/plain; charset=UTF-8");
        EXPECT_EQ(mail.parts()[0].content, Message().body);
    }
    // The server keeps messages across the three rounds, which is why each round looks at the last
    // one.
    EXPECT_EQ(server.Messages().size(), 3u);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(SmtpSend, SendsAnHtmlBodyAndItsAttachmentsInOrder) {
    io::TempDir folder("smtp-attachments");
    std::string picture = "\x89PNG\r\n\x1a\n\0\0"s;
    // Since 7 and 256 share no factor, every 256 steps produce each byte value once. The
    // attachment therefore contains NUL, CR and LF, which a transfer that treats it as text would
    // damage.
    for (int i = 0; i < 3000; ++i) picture += static_cast<char>(i * 7);
    ASSERT_TRUE(io::Files::WriteAll(folder / "round 1 (final).png", picture));
    ASSERT_TRUE(io::Files::WriteAll(folder / "report.txt", "score 7\n"));
    auto message = Message();
    message.isHtml = true;
    message.body = "<p>You answered <b>7</b> of 10.</p>";
    message.attachments = {{folder / "round 1 (final).png", "image/png"}, {folder / "report.txt", "text/plain"}};

    const Outcome outcome = SendAndWait(message, Settings());
    ASSERT_TRUE(outcome.sent) << outcome.error;

    const auto mail = LastMessage();
    // The body comes first, then the attachments in the order they were listed.
    ASSERT_EQ(mail.parts().size(), 3u);
    EXPECT_EQ(mail.parts()[0].contentType, "text/html; charset=UTF-8");
    EXPECT_EQ(mail.parts()[0].content, message.body);
    // The space and both parentheses each turn into an underscore, so "1 (final)" becomes
    // "1__final_".
    EXPECT_EQ(mail.parts()[1].fileName, "round_1__final_.png");
    EXPECT_EQ(mail.parts()[1].contentType, "image/png");
    EXPECT_EQ(mail.parts()[1].content, picture);
    EXPECT_EQ(mail.parts()[2].fileName, "report.txt");
    EXPECT_EQ(mail.parts()[2].content, "score 7\n");
}

TEST_F(SmtpSend, LineBreaksInTheSubjectOrNameAddNoHeaderAndNoRecipient) {
    auto message = Message();
    // If the break were kept, the rest of the subject would stand as a header line of its own. CR
    // and LF each become a space, so the subject arrives with two spaces, while the name's lone LF
    // gives one.
    message.subject = "Hi\r\nBcc: eve@evil.test";
    message.fromName = "Bot\nX-Injected: yes";
    const Outcome outcome = SendAndWait(message, Settings());
    ASSERT_TRUE(outcome.sent) << outcome.error;

    // Checks the envelope, which decides who gets the mail whatever the headers say.
    EXPECT_EQ(server.Messages().back().recipients, std::vector<std::string>{"bea@example.test"});
    const auto mail = LastMessage();
    EXPECT_EQ(mail.HeaderCount("Bcc"), 0);
    EXPECT_EQ(mail.HeaderCount("X-Injected"), 0);
    EXPECT_EQ(mail.HeaderCount("Subject"), 1);
    EXPECT_EQ(mail.Header("Subject"), "Hi  Bcc: eve@evil.test");
    EXPECT_EQ(mail.Header("From"), "Bot X-Injected: yes <quiz@example.test>");
}

TEST_F(SmtpSend, AWrongPasswordFailsToTheCallbackAloneWithNoPasswordInSight) {
    const std::string wrong = "wrong-Pa55word";
    const Outcome outcome = SendAndWait(Message(), Settings(), {kUser, wrong});
    EXPECT_FALSE(outcome.sent);
    // 535 is the SMTP reply for failed authentication.
    EXPECT_EQ(outcome.error, "Mail server refused the login (reply 535)");
    EXPECT_TRUE(server.Messages().empty());
    EXPECT_TRUE(ErrorLines().empty()) << "the caller reports the failure it was handed";
    // Looks for the accepted password as well as the wrong one, in lines of every level.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find(wrong), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kPassword), std::string::npos) << line.text;
    }
}

TEST_F(SmtpSend, AServerCertificateNotTrustedFailsTheSendBeforeTheLogin) {
    const Outcome outcome = SendAndWait(Message(), Settings(false));
    EXPECT_FALSE(outcome.sent);
    // Only the start is compared, as more detail may follow it.
    EXPECT_TRUE(outcome.error.starts_with("Mail server certificate is not trusted")) << outcome.error;
    EXPECT_TRUE(server.Messages().empty());
}

TEST_F(SmtpSend, ADeadServerFailsASendWithoutCallbackWithOneErrorLineAndTheLoopGoesOn) {
    // The server goes down before the client exists, so the connection itself fails.
    server.Shut();
    net::SmtpClient mail(loop, Settings(), {kUser, kPassword});
    mail.Send(Message());
    // With no callback to wait for, the pending count is the sign that the send has ended.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return mail.PendingCount() == 0; }));
    // Without a callback the failure would go unseen, so here it is logged, unlike a failure that
    // was handed to a caller.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{"Error: mail not sent: Cannot connect to the mail server"});
    const int64_t frames = loop.time().frameCount;
    // The loop must still produce frames after the failure, and the error must not be logged again
    // in them.
    loop.Advance(0.5);
    EXPECT_GT(loop.time().frameCount, frames);
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(SmtpSend, SendsThatCannotBeMadeSafelyAreRefusedBeforeConnecting) {
    struct Case {
        std::string toAddress;
        std::string fromAddress;
        std::string password;
        std::string error;
    };
    // The first three recipients try to bring in a second address by CR LF, LF and comma. The
    // others are a display name, stray brackets or a missing part. The last two cases have a good
    // recipient and fail on the sender and on the empty password.
    const Case cases[] = {
        {"bea@example.test\r\nRCPT TO:<eve@evil.test>", kUser, kPassword, "Invalid recipient address"},
        {"bea@example.test\neve@evil.test", kUser, kPassword, "Invalid recipient address"},
        {"bea@example.test,eve@evil.test", kUser, kPassword, "Invalid recipient address"},
        {"<bea@example.test>", kUser, kPassword, "Invalid recipient address"},
        {"Bea <bea@example.test>", kUser, kPassword, "Invalid recipient address"},
        {"bea@example.test>", kUser, kPassword, "Invalid recipient address"},
        {"bea@@example.test", kUser, kPassword, "Invalid recipient address"},
        {"bea.example.test", kUser, kPassword, "Invalid recipient address"},
        {"@example.test", kUser, kPassword, "Invalid recipient address"},
        {"bea@", kUser, kPassword, "Invalid recipient address"},
        {"", kUser, kPassword, "Invalid recipient address"},
        {"bea@example.test", "quiz@example.test>\r\nRCPT TO:<eve@evil.test", kPassword, "Invalid sender address"},
        {"bea@example.test", kUser, "", "Mail password not set"},
    };
    for (const auto& c : cases) {
        auto message = Message();
        message.toAddress = c.toAddress;
        message.fromAddress = c.fromAddress;
        // SendAndWait also checks that the refusal arrives at a poll, once, and leaves nothing
        // pending.
        const Outcome outcome = SendAndWait(message, Settings(), {kUser, c.password});
        EXPECT_FALSE(outcome.sent) << c.toAddress;
        EXPECT_EQ(outcome.error, c.error) << c.toAddress;
    }
    // Counted over all the cases: not one of them got as far as opening a connection.
    EXPECT_EQ(server.Connections(), 0);
}

TEST_F(SmtpSend, DestroyingTheClientMidSendCancelsItWithoutACallback) {
    // The server stays silent after accepting, which keeps the send unfinished for as long as the
    // test needs.
    server.HoldGreeting();
    int calls = 0;
    {
        // The inner scope ends the client while the loop lives on, so the loop must not be left
        // with work that refers to it.
        net::SmtpClient mail(loop, Settings(), {kUser, kPassword});
        mail.Send(Message(), [&calls](bool, const std::string&) { ++calls; });
        // Waiting for the connection makes sure the client is destroyed in the middle of a send
        // and not before it began.
        ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return server.Connections() == 1; }));
        EXPECT_EQ(mail.PendingCount(), 1u);
    }
    // A callback still queued for the destroyed client would run in this frame.
    loop.Step(1.0 / 60.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(ErrorLines().empty());
}

}  // namespace
}  // namespace nettest
