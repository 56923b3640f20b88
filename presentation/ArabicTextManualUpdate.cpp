/*
 * Tells the logical text of a label from the shaped text it last produced, so the same label can
 * be read and written over and over. Enabling, a pick and a watched text change run the same two
 * steps while Arabic is selected: TakeLogicalText, then FixTextForUI. They share written_, which
 * holds the last shaped result; RestoreLogicalText uses it to undo the shaping and then clears it.
 */
#include "presentation/ArabicTextManualUpdate.h"

#include "content/UpdateAPIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Wait.h"
#include "presentation/ArabicText.h"
#include "presentation/RightToLeftWrap.h"
#include "presentation/TextWatch.h"

void ArabicTextManualUpdate::Awake() {
    if (!txt) txt = GetComponent<ui::Text>();
    if (txt) initAlignment = txt->alignment;
    const auto onPick = [this](const std::string&) {
        if (isActiveAndEnabled()) StartCoroutine(AfterPickAtEndOfFrame());  // else: shaped when enabled
    };
    UpdateAPIManager::onLangChanged.Listen(*this, onPick);
    UpdateAPIManager::onCampaignChanged.Listen(*this, onPick);
}

void ArabicTextManualUpdate::OnEnable() {
    if (!arabic::IsArabicSelected()) return;
    TakeLogicalText();
    FixTextForUI();
}

void ArabicTextManualUpdate::Start() {
    if (!txt) txt = GetComponent<ui::Text>();
    if (!txt) return;
    // A text that other code writes into the label while Arabic shows (a newly loaded interface-text
    // table, say) is taken as the new logical text and shaped in turn.
    WatchText(*this, engine::Ref<ui::Text>(Shown()), [this](const std::string& shown) {
        // Shaping writes to the very label that is watched, so a text equal to written_ is passed
        // over; without this test shaped text would be taken as logical and shaped again.
        if (!isActiveAndEnabled() || !arabic::IsArabicSelected() || (written_ && shown == *written_)) return;
        TakeLogicalText();
        FixTextForUI();
    });
    if (isInputField) {
        txt->alignment = arabic::IsArabicSelected() ? ui::TextAnchor::MiddleRight : initAlignment;
    } else {
        engine::Log::Info("xs.enabled = false");
        if (txt->enabled()) txt->SetEnabled(false);  // a hidden layout label stops drawing
    }
}

engine::Routine ArabicTextManualUpdate::AfterPickAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame();  // the interface texts of the pick are written by then
    if (arabic::IsArabicSelected()) {
        TakeLogicalText();
        FixTextForUI();
        if (isInputField && txt) txt->alignment = ui::TextAnchor::MiddleRight;
    } else {
        RestoreLogicalText();
        if (txt && !arabic::IsCopyName(txt->gameObject().name)) txt->alignment = ui::TextAnchor::MiddleLeft;
    }
}

ui::Text* ArabicTextManualUpdate::Shown() const { return targetText ? targetText.get() : txt.get(); }

void ArabicTextManualUpdate::TakeLogicalText() {
    const ui::Text* shown = Shown();
    if (shown && (!written_ || shown->text != *written_)) Text = shown->text;
}

void ArabicTextManualUpdate::FixTextForUI() {
    if (!txt) return;
    if (!Text.empty()) {
        // The layout label takes on the target's font before the wrap, because line breaks depend
        // on glyph widths.
        if (targetText) arabic::FollowFont(*txt, *targetText);
        WrapRightToLeft(*txt, Text, {ShowTashkeel, UseHinduNumbers});
        written_ = txt->text;
    }
    if (targetText) targetText->text = txt->text;
}

void ArabicTextManualUpdate::RestoreLogicalText() {
    if (!written_) return;
    // A label gets its logical text back only if it still shows the shaped one, so a text written
    // by other code since then stays.
    for (ui::Text* label : {txt.get(), static_cast<ui::Text*>(targetText.get())})
        if (label && label->text == *written_) label->text = Text;
    written_.reset();
}
