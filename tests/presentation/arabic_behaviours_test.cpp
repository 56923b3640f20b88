// The right-to-left behaviours on their own, as a scene would place them: when they shape, what they
// leave in the source label, alignments of input fields, cloned templates and language picks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/io/Prefs.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StubFontMetrics.h"
#include "platform/ui/TweenFactories.h"
#include "presentation/ArabicAutoUpdateText.h"
#include "presentation/ArabicAutoUpdateTextTMP.h"
#include "presentation/ArabicMultilineText.h"
#include "presentation/ArabicTextManualUpdate.h"
#include "presentation/ArabicTextManualUpdateTMP.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolders.h"

namespace {

using engine::GameObject;

// Runs the right-to-left text components on single labels, without the controller that attaches
// them in an interface. The automatic kind watches a source label and writes shaped text into a
// separate visible copy; the manual kind, flagged here as an input field, shapes its label in
// place and keeps the logical text in its Text member. Both follow the stored language, which
// SetUp sets to Arabic, so that preference has to be written before any event is raised. Expected
// displays are spelled as presentation forms and turned into UTF-8 here.
std::string Utf8(std::u32string codePoints) {
    std::string out;
    for (char32_t c : codePoints) text::AppendUtf8(out, c);
    return out;
}
const std::string kWords = "دد رر";
// In display order, so the two words have changed places: the pair of reh comes first, then the
// pair of dal. Neither letter joins to the one after it, hence the isolated forms FEAD and FEA9.
const std::string kWordsShown = Utf8({0xFEAD, 0xFEAD, ' ', 0xFEA9, 0xFEA9});
const std::string kOther = "وو";
const std::string kOtherShown = Utf8({0xFEED, 0xFEED});

class ArabicBehaviours : public testsupport::EngineFixture {
protected:
    io::TempDataFolder data;
    // SetMetrics hands back the metrics it replaces. They are shared by all labels, so TearDown
    // has to restore them or later tests would measure with the stub.
    std::shared_ptr<ui::FontMetrics> previousMetrics = ui::Fonts::SetMetrics(std::make_shared<ui::StubFontMetrics>());

    void SetUp() override { io::Prefs::SetString("SelectedLanguagePrefs", "ar"); }
    void TearDown() override { ui::Fonts::SetMetrics(previousMetrics); }

    static ui::Text* Label(const std::string& name, GameObject* parent = nullptr) {
        auto* object = GameObject::Create(name, parent);
        object->rect.sizeDelta = {600, 40};
        auto* label = object->AddComponent<ui::Text>();
        label->fontSize = 10;
        return label;
    }
    // A source label with a visible copy under it, and the translator T on the source.
    template <class T = ArabicAutoUpdateText>
    T* Translated(ui::Text*& source, ui::Text*& copy, const std::string& copyName = "Source_ArabicTranslator") {
        // Holds until the function returns, so the copy and the alignment are already set when the
        // translator wakes, as in a scene loaded whole.
        engine::MainLoop::AwakeDeferral asInAScene;
        source = Label("Source");
        source->alignment = ui::TextAnchor::UpperCenter;
        copy = Label(copyName, &source->gameObject());
        auto* translator = source->gameObject().AddComponent<T>();
        translator->visibleText = copy;
        return translator;
    }
    static void Pick(const std::string& language) {
        // Stored before the event is raised, so that a listener reading the preference already
        // finds the new language.
        io::Prefs::SetString("SelectedLanguagePrefs", language);
        UpdateAPIManager::onLangChanged.Raise(language);
    }
};

TEST_F(ArabicBehaviours, NewTextIsShapedAfterThePhysicsStepAndTheSameTextIsNotShapedAgain) {
    ui::Text *source, *copy;
    Translated(source, copy);
    source->text = kWords;
    Frame();
    Frame();
    EXPECT_EQ(copy->text, kWordsShown);
    EXPECT_EQ(source->text, kWords);
    // A marker that shaping would overwrite. If it survives, the translator saw that the source's
    // text had not changed and left the copy alone.
    copy->text = "untouched";
    source->text = kWords;
    Advance(0.1);
    EXPECT_EQ(copy->text, "untouched");
    source->text = kOther;
    Advance(0.1);
    EXPECT_EQ(copy->text, kOtherShown);
    // An emptied source must empty the copy too, not leave the last shaped text standing.
    source->text.clear();
    Advance(0.1);
    EXPECT_EQ(copy->text, "");
}

TEST_F(ArabicBehaviours, TextWrittenWhileInactiveIsShapedOnEnableOrAtOnceByTheMultilineMember) {
    for (const bool multiline : {false, true}) {
        SCOPED_TRACE(multiline ? "multiline" : "auto");
        ui::Text *source, *copy;
        if (multiline)
            Translated<ArabicMultilineText>(source, copy);
        else
            Translated(source, copy);
        Advance(0.1);
        source->gameObject().SetActive(false);
        source->text = kWords;
        Advance(0.1);
        // The source had no text before it went inactive, so an empty copy means that nothing was
        // shaped since. Only the multiline member shapes without waiting for the label to be
        // enabled.
        EXPECT_EQ(copy->text, multiline ? kWordsShown : "");
        source->gameObject().SetActive(true);
        Advance(0.1);
        EXPECT_EQ(copy->text, kWordsShown);
        // The next round builds labels of the same names, so this pair goes first.
        engine::Destroy(&source->gameObject());
        Frame();
    }
}

TEST_F(ArabicBehaviours, InputFieldAlignments) {
    struct Case {
        const char* name;
        bool transparentSource;  // the TMP member
        const char* language;
        const char* copyName;
        ui::TextAnchor expected;  // of both labels
    };
    // The second and third case differ only in the copy's name: a copy called
    // "Source_ArabicTranslator" keeps UpperCenter, any other goes to the left in English. The TMP
    // member returns to the source's own UpperCenter even with the plain name.
    const Case cases[] = {
        {"ArabicRight", false, "ar", "Copy", ui::TextAnchor::MiddleRight},
        {"OtherLeft", false, "en", "Copy", ui::TextAnchor::MiddleLeft},
        {"ControllerCopyKeepsItsAlignment", false, "en", "Source_ArabicTranslator", ui::TextAnchor::UpperCenter},
        {"TransparentSourceBackToItsOwn", true, "en", "Copy", ui::TextAnchor::UpperCenter},
        {"TransparentSourceArabicRight", true, "ar", "Copy", ui::TextAnchor::MiddleRight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the "ar" from SetUp before the translator exists, and without an event: the
        // translator has to read the stored language itself.
        io::Prefs::SetString("SelectedLanguagePrefs", c.language);
        ui::Text *source, *copy;
        // The TMP member derives from ArabicAutoUpdateText, so both branches fit one base pointer.
        ArabicAutoUpdateText* translator = c.transparentSource
                                               ? Translated<ArabicAutoUpdateTextTMP>(source, copy, c.copyName)
                                               : Translated(source, copy, c.copyName);
        translator->isInputField = true;
        copy->alignment = ui::TextAnchor::UpperCenter;
        Frame();
        source->text = kWords;
        Advance(0.1);
        EXPECT_EQ(copy->alignment, c.expected);
        EXPECT_EQ(source->alignment, c.expected);
        if (c.transparentSource) {
            EXPECT_EQ(source->color, (media::Color{1, 1, 1, 0}));
        }
        engine::Destroy(&source->gameObject());
        Frame();
    }
}

TEST_F(ArabicBehaviours, ClonedTemplateShowsItsOwnTextInItsOwnCopy) {
    ui::Text *source, *copy;
    Translated(source, copy);
    source->text = kWords;
    Advance(0.1);
    // The clone brings its own child copy, and its translator must write there. If it still
    // pointed at the template's copy, the other words would appear in the template.
    GameObject* clone = engine::Instantiate(source->gameObject());
    clone->GetComponent<ui::Text>()->text = kOther;
    Advance(0.1);
    EXPECT_EQ(clone->FindChild("Source_ArabicTranslator")->GetComponent<ui::Text>()->text, kOtherShown);
    EXPECT_EQ(copy->text, kWordsShown);
}

TEST_F(ArabicBehaviours, ColourGivenToTheSourceGoesToTheShownCopy) {
    ui::Text *source, *copy;
    Translated(source, copy);
    source->text = kWords;
    source->color = {0, 0, 0, 0};
    Advance(0.1);
    // A colour with some alpha on the source counts as newly given: it moves to the copy, and the
    // source goes back to alpha 0.
    source->color = {1, 0.8f, 0, 1};  // a highlighted row
    Advance(0.1);
    EXPECT_EQ(copy->color, (media::Color{1, 0.8f, 0, 1}));
    EXPECT_EQ(source->color.a, 0);
}

// A fade on the source (a pulsing caption) changes its colour every frame: the source never shows for a
// frame between physics steps, and the copy fades instead.
TEST_F(ArabicBehaviours, AFadeOnTheSourceFadesTheShownCopyInEveryDrawnFrame) {
    ui::Text *source, *copy;
    Translated(source, copy);
    source->text = kWords;
    Advance(0.1);
    ui::DoFade(*source, 0.2f, 1);
    float lastCopyAlpha = copy->color.a;
    bool copyFaded = false;
    // Steps frame by frame, not with one Advance: a source that shows only between two physics
    // steps would otherwise go unseen.
    for (int frame = 0; frame < 30; ++frame) {
        Frame();
        ASSERT_EQ(source->color.a, 0) << "frame " << frame << ": the unshaped source shows";
        // One drop in alpha is enough; the copy need not fade in every frame.
        copyFaded = copyFaded || copy->color.a < lastCopyAlpha;
        lastCopyAlpha = copy->color.a;
    }
    EXPECT_TRUE(copyFaded) << "the copy did not follow the fade";
}

class ManualUpdate : public ArabicBehaviours {
protected:
    ui::Text* label = nullptr;
    ArabicTextManualUpdate* translator = nullptr;

    void SetUp() override {
        ArabicBehaviours::SetUp();
        // Lives to the end of SetUp, so the text and isInputField are in place before the
        // translator wakes.
        engine::MainLoop::AwakeDeferral asInAScene;
        label = Label("Hint");
        label->text = kWords;
        translator = label->gameObject().AddComponent<ArabicTextManualUpdate>();
        translator->isInputField = true;  // a placeholder: shaped in place, never hidden
    }
};

TEST_F(ManualUpdate, ShapesInPlaceOnEnableAndRestoresOnAnotherLanguage) {
    Frame();
    EXPECT_EQ(label->text, kWordsShown);
    EXPECT_EQ(label->alignment, ui::TextAnchor::MiddleRight);
    Pick("en");
    Frame();
    EXPECT_EQ(label->text, kWords);
    EXPECT_EQ(label->alignment, ui::TextAnchor::MiddleLeft);
}

TEST_F(ManualUpdate, PicksWhileArabicIsOnNeverShapeTwice) {
    Frame();
    for (int pick = 0; pick < 3; ++pick) {
        Pick("ar");
        UpdateAPIManager::onCampaignChanged.Raise("Campaign");
        Frame();
        EXPECT_EQ(label->text, kWordsShown);
        // Shaping reverses the display order, so shaping a shaped text would spoil it. Each event
        // has to start again from the logical string in Text.
        EXPECT_EQ(translator->Text, kWords);
    }
}

TEST_F(ManualUpdate, TextWrittenByOtherCodeIsTakenAsTheNewLogicalText) {
    Frame();
    // The pick comes before the write. By the next frame the label no longer holds what the
    // translator put there, and that difference marks the text as new.
    Pick("ar");
    label->text = kOther;  // the interface-text table writes the pick's text in the same frame
    Frame();
    EXPECT_EQ(label->text, kOtherShown);
    // Switching off restores at once, without a Frame, and gives back the later text instead of
    // the first one.
    translator->SetEnabled(false);
    EXPECT_EQ(label->text, kOther);
}

TEST_F(ManualUpdate, ClonedLabelIsShapedInPlaceWithoutTouchingTheTemplate) {
    Frame();
    // The template is shaped at this moment, so the clone starts from a label that already shows
    // shaped text.
    GameObject* clone = engine::Instantiate(label->gameObject());
    auto* cloneLabel = clone->GetComponent<ui::Text>();
    Pick("en");
    Frame();
    EXPECT_EQ(label->text, kWords);
    // Written while English is on. The next Arabic pick has to shape this text, not the one taken
    // over from the template.
    cloneLabel->text = kOther;
    Pick("ar");
    Frame();
    EXPECT_EQ(cloneLabel->text, kOtherShown);
    EXPECT_EQ(label->text, kWordsShown);
}

TEST_F(ManualUpdate, RichTextLabelPlacedInTheSceneFollowsPicksWithoutShaping) {
    ui::RichText* rich;
    {
        engine::MainLoop::AwakeDeferral asInAScene;
        rich = GameObject::Create("Title")->AddComponent<ui::RichText>();
        rich->text = kWords;
        rich->alignment = ui::TextAnchor::UpperCenter;
        rich->gameObject().AddComponent<ArabicTextManualUpdateTMP>();
    }
    Frame();
    EXPECT_FALSE(rich->enabled());
    // Set after the first frame, so the English pick must bring back the UpperCenter the label was
    // placed with, not this value.
    rich->alignment = ui::TextAnchor::MiddleRight;
    Pick("ar");
    EXPECT_EQ(rich->gameObject().GetComponent<ArabicTextManualUpdateTMP>()->Text, kWords);
    EXPECT_EQ(rich->text, kWords);
    Pick("en");
    EXPECT_EQ(rich->alignment, ui::TextAnchor::UpperCenter);
}

}  // namespace
