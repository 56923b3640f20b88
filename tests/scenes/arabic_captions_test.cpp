// The main scene's captions, button texts and status messages come from the interface-text table: with
// an Arabic campaign whose table translates them, every caption shows its table text (the built-in one
// where the table has none), the registration view and the question screen show them joined and right
// to left, and no caption overflows its control, in Arabic as in English.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "content/InterfaceText.h"
#include "content/UITextCaption.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LogCapture.h"
#include "platform/io/Files.h"
#include "platform/io/Prefs.h"
#include "platform/media/ImageCodec.h"
#include "platform/render/OffscreenBackend.h"
#include "platform/text/Utf8.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutGroup.h"
#include "presentation/ArabicText.h"
#include "presentation/ArabicTextManualUpdate.h"
#include "quiz/AnswerButton.h"
#include "quiz/QuizMngr.h"
#include "tests/support/ArabicCampaign.h"
#include "tests/support/MainGameFixture.h"

namespace {

using testsupport::ArabicInterfaceTexts;

const std::string kForm = "MainCanvas/RegistrationCanvas/CreateJoinRoom/";
const std::string kMusicSwitch = "MainCanvas/RegistrationCanvas/MuteMusicButton/Caption";

std::vector<UITextCaption*> Captions() { return engine::MainLoop::Current().FindObjectsOfType<UITextCaption>(true); }

ui::Text* LabelOf(const UITextCaption& caption) { return caption.GetComponent<ui::Text>(); }

// The right-to-left copy the translator shows in place of a label, while it shows.
ui::Text* CopyOf(const ui::Text& label) {
    auto* copy = label.gameObject().FindChild(label.gameObject().name + arabic::kCopyMark);
    return copy && copy->activeSelf() ? copy->GetComponent<ui::Text>() : nullptr;
}

// The logical text a label holds: a placeholder shaped in place keeps it in its translator.
std::string LogicalText(const ui::Text& label) {
    const auto* inPlace = label.GetComponent<ArabicTextManualUpdate>();
    return inPlace && inPlace->isActiveAndEnabled() ? inPlace->Text : label.text;
}

// What the player sees of a label: its copy, or the label itself (shaped in place or not Arabic).
const ui::Text& Shown(const ui::Text& label) {
    const ui::Text* copy = CopyOf(label);
    return copy ? *copy : label;
}

// Places the children of every layout group, shown or hidden, as they are placed once shown.
void PlaceAllLayouts() {
    for (auto* group : engine::MainLoop::Current().FindObjectsOfType<ui::LayoutGroup>(true)) group->Apply();
}

// Empty when the label's text fits its rectangle: every wrapped line shown and none wider than it.
std::string Overflow(const ui::Text& label) {
    if (label.text.empty()) return "";
    const engine::Rect rect = ui::LocalRect(label.gameObject());
    const ui::TextLayout layout = label.Layout();
    std::string what;
    if (layout.preferredHeight > rect.height + 1)
        what = "needs " + std::to_string(layout.preferredHeight) + " of " + std::to_string(rect.height) + " high";
    for (const auto& line : layout.lines)
        if (line.width > rect.width + 1)
            what = "a line " + std::to_string(line.width) + " wide in " + std::to_string(rect.width);
    return what.empty() ? "" : label.gameObject().Path() + " \"" + label.text + "\": " + what;
}

// Whether a displayed text is joined Arabic: presentation forms and no letter of the base block (its
// punctuation, the Arabic comma say, has no presentation form and stays).
bool Joined(const std::string& text) {
    const std::vector<char32_t> points = text::DecodeUtf8(text);
    const bool forms = std::any_of(points.begin(), points.end(), [](char32_t c) { return c >= 0xFB50 && c <= 0xFEFC; });
    const bool baseLetters = std::any_of(points.begin(), points.end(), [](char32_t c) { return c >= 0x0621 && c <= 0x064A; });
    return forms && !baseLetters;
}

// Writes the frame to $QUIZ_TEST_SCREENSHOTS/name when that folder is set, for a person to look at.
void KeepScreenshot(const std::string& name) {
    const char* folder = std::getenv("QUIZ_TEST_SCREENSHOTS");
    if (!folder) return;
    const auto picture = render::DrawOffscreen(1080, 1920);
    ASSERT_TRUE(picture);
    const auto png = media::EncodePng(*picture);
    io::Files::WriteAll(std::filesystem::path(folder) / name, std::string(png.begin(), png.end()));
}

class ArabicCaptions : public testsupport::MainGameFixture {
protected:
    void LoadArabicCampaign(const std::map<std::string, std::string>& texts) {
        testsupport::WriteArabicCampaign(data / "UpdateData");
        testsupport::WriteArabicInterfaceTexts(data / "UpdateData", texts);
        LoadMainGame();
    }
    // The player form shows, its Play caption shaped in its copy.
    static bool FormShaped() {
        auto* play = engine::GameObject::Find(kForm + "Play/Caption");
        const ui::Text* copy = play ? CopyOf(*play->GetComponent<ui::Text>()) : nullptr;
        return copy && !copy->text.empty();
    }
    // Taps Play on the empty form, so the hint under it says everything the form still needs.
    void ShowMissingInputHint() {
        const auto shown = [] {
            const engine::GameObject* play = engine::GameObject::Find(kForm + "Play");
            return play && play->activeInHierarchy();
        };
        ASSERT_TRUE(RunUntil(shown, 15));
        testsupport::PressAndRelease(loop, *engine::GameObject::Find(kForm + "Play"));
        Advance(0.1);  // shaped after a physics step
        ASSERT_TRUE(Hint().gameObject().activeSelf());
    }
    static const ui::Text& Hint() { return *engine::GameObject::Find(kForm + "MissingInput")->GetComponent<ui::Text>(); }
    static const ui::Text& MusicSwitch() { return *engine::GameObject::Find(kMusicSwitch)->GetComponent<ui::Text>(); }
    // Every caption in view shows joined, right-to-left text that fits its control.
    void ExpectShownCaptionsJoinedAndFitting() {
        int shown = 0;
        for (auto* caption : Captions()) {
            const ui::Text* label = LabelOf(*caption);
            if (!label->gameObject().activeInHierarchy() || LogicalText(*label).empty()) continue;
            ++shown;
            EXPECT_TRUE(Joined(Shown(*label).text)) << label->gameObject().Path() << ": " << Shown(*label).text;
            EXPECT_EQ(Overflow(Shown(*label)), "");
        }
        EXPECT_GT(shown, 3);
    }
    engine::LogCapture log;
};

TEST_F(ArabicCaptions, RegistrationViewAndQuestionScreenShowTheTablesArabic) {
    LoadArabicCampaign(ArabicInterfaceTexts());
    ASSERT_TRUE(RunUntil([&] { return FormShaped(); }, 15));

    EXPECT_FALSE(log.Contains("Caption without an entry"));
    PlaceAllLayouts();
    for (auto* caption : Captions()) {
        const auto arabic = ArabicInterfaceTexts().find(caption->identifier);
        const std::string expected = arabic != ArabicInterfaceTexts().end() ? arabic->second
                                                                          : content::BuiltInInterfaceText(caption->identifier);
        EXPECT_EQ(LogicalText(*LabelOf(*caption)), expected) << LabelOf(*caption)->gameObject().Path();
        EXPECT_EQ(Overflow(*LabelOf(*caption)), "");  // hidden ones too, laid out on their logical text
    }
    ExpectShownCaptionsJoinedAndFitting();
    KeepScreenshot("arabic-registration.png");

    RegisterAndStart("Layla");
    // Every answer button shows, its answer typed in full and shown in the copy.
    const auto typed = [] {
        if (!QuizMngr::Instance || !QuizMngr::Instance->quizCanvas->activeInHierarchy()) return false;
        for (auto& button : QuizMngr::Instance->answerBtnList) {
            const ui::Text* answer = AnswerButton::AnswerText(*button);
            const ui::Text* copy = CopyOf(*answer);
            if (!button->activeInHierarchy() || !copy || copy->text.empty()) return false;
            if (answer->text != "القاهرة" && answer->text != "الإسكندرية" && answer->text != "أسوان" &&
                answer->text != "الأقصر")
                return false;
        }
        return true;
    };
    ASSERT_TRUE(RunUntil(typed, 60));
    Advance(0.3);  // the last letters shaped
    ExpectShownCaptionsJoinedAndFitting();
    for (auto& button : QuizMngr::Instance->answerBtnList)
        EXPECT_TRUE(Joined(Shown(*AnswerButton::LetterText(*button)).text)) << AnswerButton::LetterText(*button)->text;
    KeepScreenshot("arabic-question.png");
}

// The texts the scene sets itself rather than marks as captions: the hint under Play, its list joined
// by the table's comma and "and", and the music switch, whose text says how the stored switch stands.
TEST_F(ArabicCaptions, TheMissingInputHintAndTheMusicSwitchShowTheTablesArabicRightToLeft) {
    LoadArabicCampaign(ArabicInterfaceTexts());
    ASSERT_TRUE(RunUntil([&] { return FormShaped(); }, 15));
    ShowMissingInputHint();
    EXPECT_EQ(Hint().text, "ما زال مطلوبا: اسمك، بريد إلكتروني صحيح، قسمك وموافقتك على الشروط.");
    ASSERT_TRUE(CopyOf(Hint())) << "the hint shows no right-to-left copy";
    EXPECT_TRUE(Joined(CopyOf(Hint())->text)) << CopyOf(Hint())->text;
    EXPECT_EQ(Overflow(*CopyOf(Hint())), "");
    KeepScreenshot("arabic-registration-hint.png");

    for (const auto& [stored, said] : {std::pair{1, "كتم الموسيقى"}, std::pair{0, "الموسيقى مكتومة"}}) {
        io::Prefs::SetInt("CanPlayBG", stored);
        Advance(0.1);
        EXPECT_EQ(MusicSwitch().text, said);
        ASSERT_TRUE(CopyOf(MusicSwitch()));
        EXPECT_TRUE(Joined(CopyOf(MusicSwitch())->text)) << CopyOf(MusicSwitch())->text;
        EXPECT_EQ(Overflow(*CopyOf(MusicSwitch())), "");
    }
}

TEST_F(ArabicCaptions, ATableChangeWhileArabicShowsReachesEveryKindOfCaption) {
    LoadArabicCampaign(ArabicInterfaceTexts());
    ASSERT_TRUE(RunUntil([&] { return FormShaped(); }, 15));
    ShowMissingInputHint();
    ui::Text* play = engine::GameObject::Find(kForm + "Play/Caption")->GetComponent<ui::Text>();
    ui::Text* hint = engine::GameObject::Find(kForm + "PlayerForm/Name/Placeholder")->GetComponent<ui::Text>();

    auto changed = ArabicInterfaceTexts();
    changed["playBtnTxt"] = "هيا";
    changed["nameHintTxt"] = "الاسم الكامل";
    changed["needNameTxt"] = "اسمك الكامل";
    changed["muteMusicBtnTxt"] = "أوقف الموسيقى";
    testsupport::WriteArabicInterfaceTexts(data / "UpdateData", changed);
    UpdateAPIManager::Instance->LoadUIInterfaceText();
    Advance(0.5);
    EXPECT_EQ(play->text, "هيا");
    EXPECT_TRUE(Joined(CopyOf(*play)->text)) << CopyOf(*play)->text;
    EXPECT_EQ(LogicalText(*hint), "الاسم الكامل");
    EXPECT_TRUE(Joined(hint->text)) << hint->text;
    EXPECT_EQ(Hint().text, "ما زال مطلوبا: اسمك الكامل، بريد إلكتروني صحيح، قسمك وموافقتك على الشروط.");
    EXPECT_TRUE(Joined(CopyOf(Hint())->text)) << CopyOf(Hint())->text;
    EXPECT_EQ(MusicSwitch().text, "أوقف الموسيقى");
    EXPECT_TRUE(Joined(CopyOf(MusicSwitch())->text)) << CopyOf(MusicSwitch())->text;
}

TEST_F(ArabicCaptions, TheCampaignListShowsItsRowsJoinedAndPicksTheLogicalName) {
    io::Files::WriteAll(data / "UpdateData" / "api_json", R"({"campaigns": [
      {"id": 6, "name": "Sahara", "translations": [{"language": "ar"}],
       "questions": [{"id": 1, "translations": [{"language": "ar", "text": "Q?"}]}]},
      {"id": 7, "name": "واحة", "translations": [{"language": "ar"}],
       "questions": [{"id": 2, "translations": [{"language": "ar", "text": "Q?"}]}]}]})");
    LoadArabicCampaign(ArabicInterfaceTexts());
    ASSERT_TRUE(RunUntil([&] { return FormShaped(); }, 15));
    auto& events = *ui::EventSystem::Instance;
    ASSERT_TRUE(events.Click(*engine::GameObject::Find("MainCanvas/RegistrationCanvas/Campaign")));
    // The list's caption, left-aligned in English, starts at the right.
    const ui::Text* caption = engine::GameObject::Find("MainCanvas/ContentView/CampaignCaption")->GetComponent<ui::Text>();
    ASSERT_TRUE(CopyOf(*caption));
    EXPECT_EQ(CopyOf(*caption)->alignment, ui::TextAnchor::MiddleRight);
    auto* list = engine::GameObject::Find("MainCanvas/ContentView/CampaignDropdown");
    ASSERT_TRUE(list && events.Click(*list));
    const ui::Text* oasis = list->FindChild("List/1")->GetComponent<ui::Text>();
    EXPECT_TRUE(Joined(oasis->text)) << oasis->text;
    EXPECT_EQ(list->FindChild("List/0")->GetComponent<ui::Text>()->text, "Sahara");
    Advance(0.3);
    KeepScreenshot("arabic-campaign-list.png");
    ASSERT_TRUE(events.Click(*list->FindChild("List/1")));
    EXPECT_EQ(io::Prefs::GetString("SelectedCampaignPrefs"), "واحة");
}

TEST_F(ArabicCaptions, AnEntryTheTableLacksShowsTheBuiltInText) {
    auto texts = ArabicInterfaceTexts();
    texts.erase("readPrivacyTxt");  // a campaign without the consent line's text
    LoadArabicCampaign(texts);
    ASSERT_TRUE(RunUntil([&] { return FormShaped(); }, 15));
    EXPECT_EQ(engine::GameObject::Find(kForm + "Consent/Text")->GetComponent<ui::Text>()->text,
              "I accept the terms and the privacy policy");
    EXPECT_EQ(engine::GameObject::Find(kForm + "Play/Caption")->GetComponent<ui::Text>()->text, "العب");
}

TEST_F(ArabicCaptions, EnglishCaptionsFitTheirControls) {
    LoadMainGame();  // no campaign: the built-in texts
    Advance(0.5);
    PlaceAllLayouts();
    ASSERT_FALSE(Captions().empty());
    for (auto* caption : Captions()) {
        EXPECT_EQ(LabelOf(*caption)->text, content::BuiltInInterfaceText(caption->identifier));
        EXPECT_EQ(Overflow(*LabelOf(*caption)), "");
    }
    ShowMissingInputHint();
    EXPECT_EQ(Hint().text, "Still needed: your name, a valid e-mail address, your division and your consent to the terms.");
    EXPECT_EQ(Overflow(Hint()), "");
    for (const auto& [stored, said] : {std::pair{1, "Mute music"}, std::pair{0, "Music muted"}}) {
        io::Prefs::SetInt("CanPlayBG", stored);
        Frame();
        EXPECT_EQ(MusicSwitch().text, said);
        EXPECT_EQ(Overflow(MusicSwitch()), "");
    }
}

}  // namespace
