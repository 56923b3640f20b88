// The terms and privacy consent: texts per language with the scene's texts as fallback, downloads that
// keep the earlier file on a failed or junk answer, and consent that follows its toggle.
#include <gtest/gtest.h>

#include "content/GDRPScreenCtrl.h"
#include "platform/io/Files.h"
#include "tests/content/content_fixture.h"

namespace {

// The scene is loaded in the constructor, so Screen() can be dereferenced from the first line of a
// test, and text files are written with the scene already running.
class Consent : public testsupport::ContentFixture {
protected:
    Consent() { LoadMainGame(); }
    GDRPScreenCtrl& Screen() { return *GDRPScreenCtrl::Instance; }
    std::filesystem::path Terms(const std::string& code) { return data / "UpdateData" / "TermsAndConditions" / (code + ".txt"); }
    std::filesystem::path Privacy(const std::string& code) { return data / "UpdateData" / "PrivacyPolicy" / (code + ".txt"); }
    const std::string& TermsShown() { return Screen().termsAndConditionsText->text; }
};

// Only "ro" has a file that is used. The file for "bg" is empty, "ru" has none, and "de" has one
// that is not shown, so a stored file alone does not make a language count.
TEST_F(Consent, TextsFollowTheLanguageAndFallBackOnTheScenesOwn) {
    // A copy, so that the last check can tell whether a later set-up has overwritten the member.
    const std::string fallback = Screen().defaultTermsAndConditions;
    ASSERT_FALSE(fallback.empty()) << "taken from the label at the first set-up";
    io::Files::WriteAll(Terms("ro"), "Termeni");
    io::Files::WriteAll(Terms("bg"), "");
    io::Files::WriteAll(Terms("de"), "Bedingungen");

    const struct {
        const char* lang;
        std::string shown;
    } cases[] = {{"ro", "Termeni"}, {"bg", fallback}, {"ru", fallback}, {"de", fallback}, {"", fallback}};
    // "ro" comes first, so the next case also proves that the fallback replaces a text already
    // shown.
    for (const auto& c : cases) {
        UpdateAPIManager::onLangChanged.Raise(c.lang);
        EXPECT_EQ(TermsShown(), c.shown) << c.lang;
    }
    io::Prefs::SetString("SelectedLanguagePrefs", "ro");
    // The last case left the fallback on the label, so "Termeni" can only come from the stored
    // language.
    Screen().init();
    EXPECT_EQ(TermsShown(), "Termeni");
    EXPECT_EQ(Screen().defaultTermsAndConditions, fallback) << "later set-ups keep the first fallback";
}

// With one label gone, the handler must still reach the other, and must stay registered for the
// next language.
TEST_F(Consent, AMissingLabelIsSkippedAndTheOtherStillFollows) {
    io::Files::WriteAll(Privacy("en"), "Privacy in English");
    Screen().termsAndConditionsText.reset();
    UpdateAPIManager::onLangChanged.Raise("en");
    EXPECT_EQ(Screen().privacyPolicyText->text, "Privacy in English");
    io::Files::WriteAll(Privacy("ro"), "Confidentialitate");
    UpdateAPIManager::onLangChanged.Raise("ro");
    EXPECT_EQ(Screen().privacyPolicyText->text, "Confidentialitate") << "still listening";
}

TEST_F(Consent, ADownloadKeepsTheEarlierFileOnAFailedOrJunkAnswer) {
    for (const char* code : {"en", "ar", "bg", "ro"}) {
        io::Files::WriteAll(Terms(code), std::string("earlier ") + code);
        io::Files::WriteAll(Privacy(code), std::string("earlier ") + code);
    }
    http.Serve("/termsandConditions/en.txt", {200, "Terms, ünïcode"});
    // These bytes are not valid UTF-8, so the answer is refused in spite of its status 200.
    http.Serve("/privacypolicy/en.txt", {200, "\xff\xfe not UTF-8"});
    // One byte over the limit is enough for the whole text to be refused; it is not cut to fit.
    http.Serve("/termsandConditions/ar.txt", {200, std::string(GDRPScreenCtrl::kMaxTextBytes + 1, 'a')});
    http.Serve("/privacypolicy/ro.txt", {500, "down"});
    // Russian has no earlier file, so this one shows that a good answer also creates a file.
    http.Serve("/termsandConditions/ru.txt", {200, "Условия"});

    Screen().StartCoroutine(Screen().DownloadGdrpDataFromServer());
    // Two texts for the five codes en, ar, bg, ro and ru make ten requests. The server counts a
    // request before the screen has dealt with its answer, hence the short wait that follows.
    ASSERT_TRUE(testsupport::StepUntil(loop, [&] { return http.RequestCount() >= 10; }));
    Advance(0.2);

    const struct {
        std::filesystem::path file;
        std::string text;
    } cases[] = {{Terms("en"), "Terms, ünïcode"}, {Privacy("en"), "earlier en"}, {Terms("ar"), "earlier ar"},
                 {Privacy("ro"), "earlier ro"},   {Terms("bg"), "earlier bg"},   {Terms("ru"), "Условия"}};
    for (const auto& c : cases) EXPECT_EQ(io::Files::ReadAll(c.file).value_or("(none)"), c.text) << c.file;
    EXPECT_FALSE(io::Files::Exists(Privacy("ru"))) << "a 404 writes nothing";
    EXPECT_TRUE(log.Contains("DownloadImage error: HTTP/1.1 500"));
}

// Consent takes the toggle's state and does not merely record that it was touched, so a second
// tick withdraws it and setting true twice leaves it given.
TEST_F(Consent, ConsentFollowsTheTogglesState) {
    ui::Toggle& toggle = *Screen().consentToggle;
    EXPECT_FALSE(Screen().isGDRPSelected);
    toggle.SetIsOn(!toggle.isOn);  // a tick
    EXPECT_TRUE(Screen().isGDRPSelected);
    toggle.SetIsOn(!toggle.isOn);  // a tick
    EXPECT_FALSE(Screen().isGDRPSelected) << "ticked twice: no consent";
    toggle.SetIsOn(true);
    toggle.SetIsOn(true);
    EXPECT_TRUE(Screen().isGDRPSelected) << "the saved form switches it on, whatever it was";
}

// The terms half checks the canvas both ways, the privacy half only its own text view.
TEST_F(Consent, TheViewsOpenAndCloseWithTheirCanvas) {
    Screen().OpenTermsOfUseScreen();
    EXPECT_TRUE(Screen().GDPRCanvas->activeSelf());
    EXPECT_TRUE(Screen().termsOfUseTextViewGO->activeSelf());
    Screen().CloseTermsOfUseScreen();
    EXPECT_FALSE(Screen().GDPRCanvas->activeSelf());
    Screen().OpenPrivacyPolicyScreen();
    EXPECT_TRUE(Screen().privacyPolicyTextViewGO->activeSelf());
    Screen().ClosePrivacyPolicyScreen();
    EXPECT_FALSE(Screen().privacyPolicyTextViewGO->activeSelf());
}

}  // namespace
