// The right-to-left controller on a small interface: which labels get translators, what the player
// sees after picking Arabic, picking it again, picking another language soon after, and switching off.
// Fixed-width metrics: every label here fits its text on one line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "platform/ui/StubFontMetrics.h"
#include "presentation/ArabicAutoUpdateText.h"
#include "presentation/ArabicTranslatorCtrl.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

using engine::GameObject;

// "دد رر" and "وو بب" as logical texts, and as the player sees them.
const std::string kTitle = "دد رر";
const std::string kHint = "وو بب";
std::string Utf8(std::u32string codePoints) {
    std::string out;
    for (char32_t c : codePoints) text::AppendUtf8(out, c);
    return out;
}
const std::string kTitleShown = Utf8({0xFEAD, 0xFEAD, ' ', 0xFEA9, 0xFEA9});
// The two beh join, so they need the initial form FE91 and the final form FE90. In display order
// their word stands first, with the final form on the left, and the two isolated waw follow.
const std::string kHintShown = Utf8({0xFE90, 0xFE91, ' ', 0xFEED, 0xFEED});

// Builds one label of each kind the controller treats differently, with English stored, and lets
// the controller finish its start-up before the test begins. From there a test picks a language
// and advances the clock. The first Arabic pick attaches translators after one second and switches
// them on after two, so Advance(2.1) is the usual way to a finished Arabic display. Each label
// keeps its logical text throughout; what the player sees is read from its copy.
class ArabicTranslator : public testsupport::EngineFixture {
protected:
    io::TempDataFolder data;
    // Kept for TearDown, since the metrics are shared beyond this fixture.
    std::shared_ptr<ui::FontMetrics> previousMetrics = ui::Fonts::SetMetrics(std::make_shared<ui::StubFontMetrics>());
    GameObject* root = GameObject::Create("UI");
    ui::Text* title = nullptr;      // centred
    ui::Text* answer = nullptr;     // stretched, inside an inactive panel
    ui::Text* flipped = nullptr;    // tagged to flip its alignment
    ui::Text* nested = nullptr;     // under two canvases
    ui::Text* excepted = nullptr;
    ui::InputField* field = nullptr;
    ui::Dropdown* dropdown = nullptr;
    ui::RichText* rich = nullptr;
    ArabicTranslatorCtrl* ctrl = nullptr;

    void SetUp() override {
        // Has to come before Build, so that the controller finds English when it starts.
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
        Build();
        Advance(5.1);  // the controller's start-up set-up has run
    }
    void Build() {
        // Covers the whole of Build: the controller must not wake before UIRoots and
        // exceptionTextsArr are filled in at the end.
        engine::MainLoop::AwakeDeferral asInAScene;
        root->AddComponent<ui::Canvas>();
        title = Label("Title", kTitle, root);
        auto* panel = GameObject::Create("Panel", root);
        // Inactive before its label is added, and it stays so: the walk has to find labels that
        // are not on show.
        panel->SetActive(false);
        answer = Label("Answer", kTitle, panel);
        // Spans the parent from corner to corner, unlike the title, which keeps the default
        // anchors. The copy has to follow either layout.
        answer->gameObject().rect.anchorMin = {0, 0};
        answer->gameObject().rect.anchorMax = {1, 1};
        flipped = Label("Flipped", kTitle, root);
        flipped->gameObject().tag = "flipAlingnmentToArabic";
        // A canvas inside the root's canvas. A walk that goes canvas by canvas could meet the
        // label below it twice.
        auto* inner = GameObject::Create("Inner", root);
        inner->AddComponent<ui::Canvas>();
        nested = Label("Nested", kTitle, inner);
        excepted = Label("Excepted", kTitle, root);
        auto* fieldObject = GameObject::Create("Name", root);
        field = fieldObject->AddComponent<ui::InputField>();
        field->textComponent = Label("Text", "", fieldObject);
        field->placeholder = Label("Placeholder", kHint, fieldObject);
        auto* dropdownObject = GameObject::Create("Language", root);
        dropdown = dropdownObject->AddComponent<ui::Dropdown>();
        dropdown->captionText = Label("Caption", "ar", dropdownObject);
        rich = GameObject::Create("Rich", root)->AddComponent<ui::RichText>();
        rich->text = kHint;
        rich->gameObject().rect.sizeDelta = {600, 40};

        ctrl = GameObject::Create("Managers")->AddComponent<ArabicTranslatorCtrl>();
        ctrl->UIRoots = {root};
        ctrl->exceptionTextsArr = {&excepted->gameObject()};
    }
    void TearDown() override { ui::Fonts::SetMetrics(previousMetrics); }

    ui::Text* Label(const char* name, const std::string& text, GameObject* parent) {
        auto* object = GameObject::Create(name, parent);
        object->rect.sizeDelta = {600, 40};
        auto* label = object->AddComponent<ui::Text>();
        label->fontSize = 10;
        label->text = text;
        return label;
    }
    // A pick in the settings menu: the selection is stored, then the event raised.
    void Pick(const std::string& language) {
        io::Prefs::SetString("SelectedLanguagePrefs", language);
        UpdateAPIManager::onLangChanged.Raise(language);
    }
    // Finds the copy by its name, the label's name plus "_ArabicTranslator". The result is null
    // while no copy is attached.
    static GameObject* CopyOf(const ui::Text& label) {
        return label.gameObject().FindChild(label.gameObject().name + "_ArabicTranslator");
    }
    // Counts by suffix among the direct children, each match adding 1. It shows a second copy,
    // which the search by name in CopyOf would not tell apart.
    static int CopiesUnder(const ui::Text& label) {
        int copies = 0;
        for (const auto& child : label.gameObject().children()) copies += child->name.ends_with("_ArabicTranslator");
        return copies;
    }
    // A label without a copy gives an empty string, so a comparison fails with a message instead
    // of reading through null.
    static std::string Shown(const ui::Text& label) {
        GameObject* copy = CopyOf(label);
        return copy ? copy->GetComponent<ui::Text>()->text : "";
    }
    // False both for a missing copy and for an inactive one, so a test for "off" holds whether or
    // not translators were ever attached.
    static bool CopyShows(const ui::Text& label) { return CopyOf(label) && CopyOf(label)->activeSelf(); }
};

TEST_F(ArabicTranslator, EnglishAtStartAttachesNothing) {
    EXPECT_TRUE(log.Contains("SetTranslatorsActive: False"));
    EXPECT_EQ(CopyOf(*title), nullptr);
    EXPECT_FALSE(ctrl->areArabicTranslatorsAdded);
}

TEST_F(ArabicTranslator, PickingArabicAttachesAfterOneSecondAndShowsAfterTwo) {
    Pick("ar");
    // 0.9 seconds is short of the attach at one second, 0.9 + 0.2 = 1.1 is past it, and 2.1 is
    // past the switch-on at two.
    Advance(0.9);
    EXPECT_EQ(CopyOf(*title), nullptr);
    Advance(0.2);
    ASSERT_NE(CopyOf(*title), nullptr);
    Advance(1);
    EXPECT_TRUE(log.Contains("SetTranslatorsActive: True"));
    EXPECT_TRUE(CopyShows(*title));
    EXPECT_EQ(Shown(*title), kTitleShown);
    EXPECT_EQ(title->text, kTitle);  // the label keeps the logical text, drawn transparent
    // The label is hidden through its alpha and stays enabled; only the copy is seen.
    EXPECT_EQ(title->color.a, 0);
    EXPECT_TRUE(title->enabled());
    EXPECT_EQ(field->placeholder->text, kHintShown);  // shaped in place
    EXPECT_EQ(rich->text, kHintShown);                // through its hidden layout label
    EXPECT_EQ(flipped->alignment, ui::TextAnchor::MiddleRight);
}

TEST_F(ArabicTranslator, TheWalkVisitsEveryLabelOnceAndSkipsExceptions) {
    Pick("ar");
    Advance(2.1);
    EXPECT_EQ(CopiesUnder(*nested), 1);
    EXPECT_EQ(CopiesUnder(*answer), 1);  // an inactive panel's label too
    // An excepted label gets no copy and stays opaque. With alpha 0 and no copy it would vanish.
    EXPECT_EQ(CopiesUnder(*excepted), 0);
    EXPECT_EQ(excepted->color.a, 1);
    // The placeholder is shaped in its own label and needs no copy, while the typed text must stay
    // logical and so gets one.
    EXPECT_EQ(CopiesUnder(*field->placeholder), 0);
    EXPECT_EQ(CopiesUnder(*field->textComponent), 1);
    // The caption is left alone as well, since it shows the dropdown's value.
    EXPECT_EQ(CopiesUnder(*dropdown->captionText), 0);
    EXPECT_EQ(dropdown->captionText->color.a, 1);
    // Rich text is shaped with the help of a child label, which must stay disabled or the text
    // would be drawn twice.
    EXPECT_FALSE(rich->gameObject().FindChild("TranslatorTMP")->GetComponent<ui::Text>()->enabled());
}

TEST_F(ArabicTranslator, CopiesCoverTheirSourceAndOnlyACentredOneIsHeldAtTheMiddle) {
    Pick("ar");
    Advance(2.1);
    const engine::RectTransform& centred = CopyOf(*title)->rect;
    // A centred copy has both anchors in the middle and takes over the source's 600 x 40.
    EXPECT_EQ(centred.anchorMin, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_EQ(centred.sizeDelta, (engine::Vec2{600, 40}));
    EXPECT_TRUE(title->gameObject().GetComponent<ArabicAutoUpdateText>()->setPosToZero);
    const engine::RectTransform& stretched = CopyOf(*answer)->rect;
    EXPECT_EQ(stretched.anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(stretched.anchorMax, (engine::Vec2{1, 1}));
    // With the anchors in the corners a zero sizeDelta means exactly the size of the source,
    // whatever that is.
    EXPECT_EQ(stretched.sizeDelta, (engine::Vec2{0, 0}));
    EXPECT_FALSE(answer->gameObject().GetComponent<ArabicAutoUpdateText>()->setPosToZero);
    EXPECT_TRUE(CopyOf(*title)->components().size() == 1);  // a label only, no copy of the source's translator
}

TEST_F(ArabicTranslator, PickingArabicAgainOrAnyEventWhileOnGivesTheSameDisplay) {
    Pick("ar");
    Advance(2.1);
    for (int again = 0; again < 2; ++again) {
        Pick("ar");
        // Raised right after the pick, while its delayed steps may still be waiting, so the two
        // events overlap.
        UpdateAPIManager::onCampaignChanged.Raise("Campaign");
        // Longer than both delays, so a repeated attach or a second shaping would have happened by
        // now. A second attach would show as two copies, a second shaping as a changed string.
        Advance(2.5);
        EXPECT_EQ(Shown(*title), kTitleShown);
        EXPECT_EQ(field->placeholder->text, kHintShown);
        EXPECT_EQ(rich->text, kHintShown);
        EXPECT_EQ(CopiesUnder(*title), 1);
        EXPECT_EQ(title->text, kTitle);
    }
}

struct SoonAfter {
    const char* name;
    double after;      // seconds after the Arabic pick
    bool raisesEvent;  // false: only the stored selection changes
};

class ArabicThenAnother : public ArabicTranslator, public ::testing::WithParamInterface<SoonAfter> {};

// The first pick is still under way when the language changes. The cases at 0.5 seconds fall
// before the attach, those at 1.5 between the attach and the switch-on.
TEST_P(ArabicThenAnother, StaysOffAndALaterArabicPickStillWorks) {
    Pick("ar");
    Advance(GetParam().after);
    // Without the event nothing tells the controller of the change, so its delayed steps have to
    // look at the stored language again before they act.
    if (GetParam().raisesEvent)
        Pick("en");
    else
        io::Prefs::SetString("SelectedLanguagePrefs", "en");
    // Brings the time since the Arabic pick to 3.5 or 4.5 seconds, past both delays in every case.
    Advance(3);
    EXPECT_FALSE(CopyShows(*title));
    EXPECT_EQ(title->color.a, 1);
    EXPECT_TRUE(title->enabled());
    EXPECT_EQ(title->text, kTitle);
    EXPECT_EQ(field->placeholder->text, kHint);
    EXPECT_EQ(rich->text, kHint);
    Pick("ar");
    Advance(2.1);
    EXPECT_TRUE(CopyShows(*title));
    EXPECT_EQ(Shown(*title), kTitleShown);
    // A copy may be left from the broken-off pick, depending on the case. It has to be used again
    // and not joined by a second one.
    EXPECT_EQ(CopiesUnder(*title), 1);
}

// The last argument names each case after its name field. GoogleTest wants these names unique and
// made of letters, digits and underscores, so a new case needs a name of that kind.
INSTANTIATE_TEST_SUITE_P(WithinTwoSeconds, ArabicThenAnother,
                         ::testing::Values(SoonAfter{"PickedBeforeTheAttach", 0.5, true},
                                           SoonAfter{"PickedBetweenAttachAndSwitchOn", 1.5, true},
                                           SoonAfter{"StoredBeforeTheAttach", 0.5, false},
                                           SoonAfter{"StoredBetweenAttachAndSwitchOn", 1.5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ArabicTranslator, SwitchingOffRestoresTheLogicalTexts) {
    Pick("ar");
    Advance(2.1);
    Pick("en");
    // Switching off has no delay like switching on: a tenth of a second is enough.
    Advance(0.1);
    EXPECT_FALSE(CopyShows(*title));
    EXPECT_EQ(title->text, kTitle);
    EXPECT_EQ(title->color.a, 1);
    EXPECT_TRUE(title->enabled());
    EXPECT_EQ(field->placeholder->text, kHint);
    EXPECT_EQ(rich->text, kHint);
    EXPECT_EQ(flipped->alignment, ui::TextAnchor::MiddleLeft);
}

TEST_F(ArabicTranslator, DropdownRowsShowShapedWhileOnAndTheValueStaysLogical) {
    dropdown->options = {kTitle, "en"};
    dropdown->gameObject().rect.sizeDelta = {600, 40};
    // Opens the list, reads both rows and closes it again, so every call sees rows made for the
    // language of that moment.
    const auto rows = [&] {
        dropdown->Show();
        std::vector<std::string> texts;
        for (const char* row : {"List/0", "List/1"}) texts.push_back(dropdown->gameObject().FindChild(row)->GetComponent<ui::Text>()->text);
        dropdown->Hide();
        return texts;
    };
    EXPECT_EQ(rows(), (std::vector<std::string>{kTitle, "en"})) << "not shaped before Arabic is on";
    Pick("ar");
    Advance(2.1);
    EXPECT_EQ(rows(), (std::vector<std::string>{kTitleShown, "en"}));
    dropdown->Show();
    // Clicks the row that shows the shaped text. The value must be the option's logical string, as
    // other code compares and stores it.
    dropdown->gameObject().FindChild("List/0")->GetComponent<ui::Button>()->onClick.Raise();
    EXPECT_EQ(dropdown->selectedText(), kTitle);
    EXPECT_EQ(dropdown->captionText->text, kTitle);
    Pick("en");
    // Read straight after the pick with no time advanced, so the rows have to be unshaped at once.
    EXPECT_EQ(rows(), (std::vector<std::string>{kTitle, "en"}));
}

TEST_F(ArabicTranslator, CampaignPickAppliesTheLanguageItStored) {
    Pick("ar");
    Advance(2.1);
    io::Prefs::SetString("SelectedLanguagePrefs", "de");  // the new campaign's first language
    // The event carries the campaign's name and no language, so the controller has to read the
    // preference written just before.
    UpdateAPIManager::onCampaignChanged.Raise("Other");
    Advance(0.1);
    EXPECT_FALSE(CopyShows(*title));
    EXPECT_EQ(rich->text, kHint);
    io::Prefs::SetString("SelectedLanguagePrefs", "ar");
    UpdateAPIManager::onCampaignChanged.Raise("Sahara");
    // Much shorter than the two seconds of a first pick: the translators are attached already and
    // only need switching on.
    Advance(0.1);
    EXPECT_TRUE(CopyShows(*title));
    EXPECT_EQ(rich->text, kHintShown);
}

TEST_F(ArabicTranslator, TextsWrittenLaterAreShownShapedAndKeptLogical) {
    Pick("ar");
    Advance(2.1);
    title->text = kHint;
    title->fontSize = 12;  // set later, as the question round sizes its answers
    Advance(0.1);
    EXPECT_EQ(Shown(*title), kHintShown);
    // The size was changed on the source alone, after the copy was made, so the translator has to
    // carry it over along with the text.
    EXPECT_EQ(CopyOf(*title)->GetComponent<ui::Text>()->fontSize, 12);
    EXPECT_EQ(title->text, kHint);
}

TEST_F(ArabicTranslator, TypedTextStaysInTheFieldsOwnLabelAndShowsShaped) {
    Pick("ar");
    Advance(2.1);
    // Typed in logical order. The field goes on editing this string, so shaping may touch only the
    // copy of its label.
    field->AppendText(kTitle);
    Advance(0.1);
    EXPECT_EQ(field->textComponent->text, kTitle);
    EXPECT_EQ(Shown(*field->textComponent), kTitleShown);
    EXPECT_EQ(CopyOf(*field->textComponent)->GetComponent<ui::Text>()->alignment, ui::TextAnchor::MiddleRight);
    Pick("en");
    Advance(0.1);
    EXPECT_EQ(field->textComponent->text, kTitle);
    EXPECT_EQ(field->text(), kTitle);
    // Only the alignment changes back. The text needs no restoring, as the field's own label was
    // never shaped.
    EXPECT_EQ(field->textComponent->alignment, ui::TextAnchor::MiddleLeft);
}

TEST_F(ArabicTranslator, InstanceIsClearedWhenDestroyed) {
    EXPECT_EQ(ArabicTranslatorCtrl::Instance, ctrl);
    // Destroys the component alone; the "Managers" object stays. The Frame lets the removal take
    // effect before Instance is read.
    engine::Destroy(ctrl);
    Frame();
    EXPECT_FALSE(ArabicTranslatorCtrl::Instance);
}

}  // namespace
