/*
 * Walks the canvases under UIRoots once, sorts their labels into textsArr and textsTMPArr, gives
 * translators to those that need one, and afterwards only switches these on or off. StartUp and
 * both pick events lead to SetupAllTexts, which either switches at once or starts two delayed
 * routines, attach first and switch-on second. SetTranslatorsActive goes through the same two
 * lists and finds copies and layout labels by object name, so the names given while attaching must
 * stay. Dropdown rows take another path: the dropdown's own event has them shaped while
 * translatorsOn_ is set.
 */
#include "presentation/ArabicTranslatorCtrl.h"

#include <algorithm>
#include <unordered_set>

#include "content/ContentSelection.h"
#include "content/UpdateAPIManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainLoop.h"
#include "platform/engine/SingleInstance.h"
#include "platform/engine/Wait.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransformExtensions.h"
#include "presentation/ArabicAutoUpdateText.h"
#include "presentation/ArabicText.h"
#include "presentation/ArabicTextManualUpdate.h"
#include "presentation/RightToLeftWrap.h"

engine::Ref<ArabicTranslatorCtrl> ArabicTranslatorCtrl::Instance;

namespace {

constexpr const char* kFlipTag = "flipAlingnmentToArabic";
constexpr const char* kLayoutLabelName = "TranslatorTMP";

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& entry) { return entry == item; });
}

template <class T>
void AddUnlessPresent(std::vector<engine::Ref<T>>& list, T* item) {
    // Several labels can sit under one dropdown and each of them reports the same caption object,
    // so the lists are checked before adding.
    if (!Holds(list, static_cast<const T*>(item))) list.emplace_back(item);
}

// The components of type T on the object and its ancestors, inactive ones too.
template <class T>
std::vector<T*> ComponentsAround(const engine::GameObject& object) {
    std::vector<T*> found;
    for (const engine::GameObject* at = &object; at; at = at->parent())
        if (auto* component = at->GetComponent<T>()) found.push_back(component);
    return found;
}


void SetAlpha(ui::Text& label, float alpha) { label.color.a = alpha; }

}  // namespace

void ArabicTranslatorCtrl::Awake() { engine::ClaimSingleInstance(Instance, *this, engine::SecondCopy::RemovesComponent); }

void ArabicTranslatorCtrl::Start() { StartCoroutine(StartUp()); }

engine::Routine ArabicTranslatorCtrl::StartUp() {
    // Both listeners are in place before the five-second wait, so a pick made during it is handled
    // straight away; the call after the wait then only applies the stored selection again.
    UpdateAPIManager::onLangChanged.Listen(*this, [this](const std::string& lang) { SetupAllTexts(lang); });
    UpdateAPIManager::onCampaignChanged.Listen(*this, [this](const std::string&) { SetupAllTexts(); });
    co_await engine::WaitForSeconds(5);
    SetupAllTexts();
}

void ArabicTranslatorCtrl::SetupAllTexts() { SetupAllTexts(content::SelectedLanguage()); }

void ArabicTranslatorCtrl::SetupAllTexts(const std::string& curLanguage) {
    // Both routines are stopped before any branch. With "ar" picked at 0 s and again at 0.5 s, the
    // first pair never runs, and the attach comes at 1.5 s and the switch-on at 2.5 s.
    pendingAttach_.Stop();
    pendingSwitch_.Stop();
    if (curLanguage != arabic::kArabic) {
        SetTranslatorsActive(false);
        return;
    }
    if (areArabicTranslatorsAdded) {
        SetTranslatorsActive(true);
        return;
    }
    // The attach waits one second and the switch-on two, so the lists are filled and the
    // translators exist when the switch-on goes through them.
    pendingAttach_ = StartCoroutine(_AttachTranslatorsToUITexts(curLanguage));
    pendingSwitch_ = StartCoroutine(SetTranslatorsActive(true, 2));
}

// The language is taken by value because the routine outlives the call that starts it; a reference
// could dangle by the time the wait ends.
engine::Routine ArabicTranslatorCtrl::_AttachTranslatorsToUITexts(std::string curLanguage) {
    co_await engine::WaitForSeconds(1);
    // The selection may have moved on without a set-up reaching this controller.
    if (areArabicTranslatorsAdded || curLanguage != arabic::kArabic || !arabic::IsArabicSelected()) co_return;
    // Set before the walk and never cleared here, so the label lists are filled a single time and
    // later Arabic picks only switch.
    areArabicTranslatorsAdded = true;
    CollectLabels();
    for (const auto& label : textsArr)
        if (label) AttachToLabel(*label);
    for (const auto& label : textsTMPArr)
        if (label) AttachManualUpd(*label, false);
}

void ArabicTranslatorCtrl::CollectLabels() {
    for (const auto& root : UIRoots)
        if (root)
            for (ui::Canvas* canvas : root->GetComponentsInChildren<ui::Canvas>(true)) canvasesArr.emplace_back(canvas);
    // Nested canvases list a label once per canvas above it: every label is kept once.
    std::unordered_set<const ui::Text*> listed;
    for (const auto& canvas : canvasesArr) {
        if (!canvas || Holds(exceptionCanvasesTArr, static_cast<const engine::GameObject*>(&canvas->gameObject())))
            continue;
        for (ui::Text* label : canvas->gameObject().GetComponentsInChildren<ui::Text>(true)) {
            if (!listed.insert(label).second) continue;
            // A rich-text label is also a ui::Text, so the search returns both kinds and the cast
            // tells them apart. exceptionTextsArr is consulted for plain labels only.
            if (auto* rich = dynamic_cast<ui::RichText*>(label))
                textsTMPArr.emplace_back(rich);
            else if (!Holds(exceptionTextsArr, static_cast<const engine::GameObject*>(&label->gameObject())))
                textsArr.emplace_back(label);
        }
    }
}

void ArabicTranslatorCtrl::AttachToLabel(ui::Text& label) {
    const auto fields = ComponentsAround<ui::InputField>(label.gameObject());
    const auto dropdowns = ComponentsAround<ui::Dropdown>(label.gameObject());
    if (fields.empty() && dropdowns.empty()) {
        AttachAutoUpd(label, false);
        return;
    }
    // A dropdown's labels get no translator: its option rows are made, and shaped, when it opens.
    for (ui::Dropdown* dropdown : dropdowns) {
        if (dropdown->captionText) AddUnlessPresent(dropDownTexts, &dropdown->captionText->gameObject());
        FollowDropdown(*dropdown);
    }
    // The field keeps writing into its own text component, the source label, so typed text stays
    // logical and the copy shows it shaped. Other labels inside a field get no translator.
    for (ui::InputField* field : fields) {
        // Compared by address: only the field's own text component and its placeholder qualify.
        // The copy is recorded only when AttachAutoUpd really made one.
        if (field->textComponent == &label) {
            if (ui::Text* copy = AttachAutoUpd(label, true)) AddUnlessPresent(inputFieldsTexts, &copy->gameObject());
        } else if (field->placeholder == &label) {
            AttachManualUpd(label, true);
            AddUnlessPresent(inputFieldsPlaceholders, &label.gameObject());
        }
    }
}

void ArabicTranslatorCtrl::FollowDropdown(ui::Dropdown& dropdown) {
    // Each label inside a dropdown leads here, and this check keeps it to one handler per
    // dropdown; a second one would shape rows that are already shaped.
    if (Holds(followedDropdowns_, static_cast<const ui::Dropdown*>(&dropdown))) return;
    followedDropdowns_.emplace_back(&dropdown);
    dropdown.onListShown.Add([self = engine::Ref<ArabicTranslatorCtrl>(this)](engine::GameObject& list) {
        if (self) self->ShapeRows(list);
    });
}

void ArabicTranslatorCtrl::ShapeRows(engine::GameObject& list) const {
    if (!translatorsOn_) return;
    // The row's text is passed as a separate string because the wrap writes its result into that
    // same row.
    for (ui::Text* row : list.GetComponentsInChildren<ui::Text>(true)) WrapRightToLeft(*row, std::string(row->text), {});
}

ui::Text* ArabicTranslatorCtrl::AttachAutoUpd(ui::Text& sourceText, bool isInputField) {
    engine::GameObject& source = sourceText.gameObject();
    for (ui::Text* label : source.GetComponentsInChildren<ui::Text>(true))
        if (arabic::IsCopyName(label->gameObject().name)) return nullptr;

    // The copy holds the label's rectangle and settings only, not the object's other components. It
    // stays hidden, and its source as it was, until the translators are switched on.
    engine::GameObject* copyObject = engine::GameObject::Create(source.name + arabic::kCopyMark, &source);
    // Made inactive first, so nothing is drawn while the copy is being set up; SwitchLabel
    // activates it later.
    copyObject->SetActive(false);
    copyObject->rect = source.rect;
    ui::Text* copy = nullptr;
    {
        // Holds back the waking of the new components until this block ends, so that they wake
        // with visibleText, Text and the other settings already in place.
        engine::MainLoop::AwakeDeferral wakeWhenSet;
        copy = copyObject->AddComponent<ui::Text>(static_cast<const ui::Text&>(sourceText));
        copy->SetEnabled(true);
        // The copy is constructed from the source and so starts with its unshaped text; that is
        // emptied here, and the logical text goes to the translator instead.
        copy->text.clear();
        auto* translator = source.AddComponent<ArabicAutoUpdateText>();
        translator->visibleText = copy;
        if (isInputField || source.tag == kFlipTag) copy->alignment = ui::TextAnchor::MiddleRight;
        translator->isInputField = isInputField;
        translator->Text = sourceText.text;
        // Only a label really anchored at the middle is held centred.
        if (arabic::IsAnchoredAtMiddle(source.rect)) {
            // Comes after the rectangle was taken over from the source, since it replaces the
            // anchors copied there.
            ui::RectTransformExtensions::SetAnchor(copyObject->rect, ui::AnchorPresets::MiddleCenter, 0, 0);
            translator->setPosToZero = true;
        }
        arabic::CoverSource(*copyObject, source);
    }
    return copy;
}

void ArabicTranslatorCtrl::AttachManualUpd(ui::Text& sourceText, bool isInputField) {
    // The translator's Awake takes its initial alignment from txt, so txt has to be set before the
    // component wakes.
    engine::MainLoop::AwakeDeferral wakeWhenSet;
    auto* translator = sourceText.gameObject().AddComponent<ArabicTextManualUpdate>();
    translator->SetEnabled(false);  // shapes when switched on
    translator->Text = sourceText.text;
    translator->txt = &sourceText;
    translator->isInputField = isInputField;
}

void ArabicTranslatorCtrl::AttachManualUpd(ui::RichText& sourceText, bool isInputField) {
    engine::GameObject& target = sourceText.gameObject();
    for (const auto& child : target.children())
        if (child->name == kLayoutLabelName) engine::Destroy(child.get());

    // The layout label covers the rich-text label, so it breaks lines at the same width.
    engine::GameObject* layoutObject = engine::GameObject::Create(kLayoutLabelName, &target);
    ui::RectTransformExtensions::SetAnchor(layoutObject->rect, ui::AnchorPresets::StretchAll, 0, 0);
    // With stretched anchors the size is relative to the parent, so zero means exactly as large as
    // the rich-text label.
    layoutObject->rect.sizeDelta = {0, 0};
    engine::MainLoop::AwakeDeferral wakeWhenSet;
    auto* layout = layoutObject->AddComponent<ui::Text>();
    layout->fontName = font;
    layout->color = sourceText.color;
    // Transparent rather than inactive: the label must still lay its text out, yet never show it
    // over the rich-text one.
    SetAlpha(*layout, 0);
    auto* translator = layoutObject->AddComponent<ArabicTextManualUpdate>();
    translator->SetEnabled(false);  // shapes when switched on
    // From here on the shaped text goes to the rich-text label, while the layout label set as txt
    // only works out the lines.
    translator->TargetText(&sourceText);
    translator->txt = layout;
    translator->Text = sourceText.text;
    translator->isInputField = isInputField;
}

engine::Routine ArabicTranslatorCtrl::SetTranslatorsActive(bool isActive, float delay) {
    co_await engine::WaitForSeconds(delay);
    if (isActive && !arabic::IsArabicSelected()) co_return;  // the selection moved on meanwhile
    SetTranslatorsActive(isActive);
}

void ArabicTranslatorCtrl::SetTranslatorsActive(bool isActive) {
    engine::Log::Error("SetTranslatorsActive: ", isActive ? "True" : "False");
    // Kept for ShapeRows, which runs whenever a dropdown opens, long after this call has returned.
    translatorsOn_ = isActive;
    for (const auto& label : textsArr)
        if (label) SwitchLabel(*label, isActive);
    // Rich-text labels are switched with the rest, so switching off writes their logical texts back.
    for (const auto& label : textsTMPArr)
        if (engine::GameObject* layout = label ? label->gameObject().FindChild(kLayoutLabelName) : nullptr)
            if (auto* translator = layout->GetComponent<ArabicTextManualUpdate>()) translator->SetEnabled(isActive);
}

void ArabicTranslatorCtrl::SwitchLabel(ui::Text& label, bool isActive) {
    engine::GameObject& object = label.gameObject();
    const ui::TextAnchor flipped = isActive ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft;
    // Placeholders carry their translator on their own object, so they are found here; switching
    // it off makes its OnDisable write the logical text back.
    if (auto* manual = object.GetComponent<ArabicTextManualUpdate>()) manual->SetEnabled(isActive);
    if (auto* translator = object.GetComponent<ArabicAutoUpdateText>(); translator && translator->isInputField)
        label.alignment = flipped;
    // A source stays enabled but transparent while its copy shows; a label without a copy keeps showing.
    if (engine::GameObject* copy = object.FindChild(object.name + arabic::kCopyMark)) {
        // The copy was looked up under the source's present name plus kCopyMark, as AttachAutoUpd
        // named it; a source renamed after attaching would no longer find its copy and would not
        // be switched.
        copy->SetActive(isActive);
        SetAlpha(label, isActive ? 0.0f : 1.0f);
        label.SetEnabled(true);
    }
    if (object.tag == kFlipTag) label.alignment = flipped;
}
