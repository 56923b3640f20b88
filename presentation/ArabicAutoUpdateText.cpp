/*
 * Mirrors a source label into a child label that shows its text right to left. A text change, or
 * enabling under Arabic, leads through PutToTranslator to ShapeIfChanged, which skips text already
 * shaped and otherwise has FixTextForUI fill the copy. Colour takes a separate path, moved from
 * source to copy in LateUpdate.
 */
#include "presentation/ArabicAutoUpdateText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Wait.h"
#include "platform/rx/Observable.h"
#include "presentation/ArabicText.h"
#include "presentation/RightToLeftWrap.h"
#include "presentation/TextWatch.h"

// Leaves out visibleText, txt and oldText: the clone looks up its own labels, and its unset
// oldText makes the first shaping go through.
ArabicAutoUpdateText::ArabicAutoUpdateText(const ArabicAutoUpdateText& other)
    : engine::Component(other),
      Text(other.Text),
      ShowTashkeel(other.ShowTashkeel),
      UseHinduNumbers(other.UseHinduNumbers),
      isInputField(other.isInputField),
      setPosToZero(other.setPosToZero),
      initAlignment(other.initAlignment) {}

ui::Text* ArabicAutoUpdateText::VisibleText() {
    // The search repeats on each call until a marked child with a Text turns up, so a copy added
    // later is still found.
    if (!visibleText)
        for (const auto& child : gameObject().children())
            if (arabic::IsCopyName(child->name)) {
                visibleText = child->GetComponent<ui::Text>();
                if (visibleText) break;
            }
    return visibleText.get();
}

void ArabicAutoUpdateText::OnEnable() {
    if (!txt) txt = GetComponent<ui::Text>();
    if (ui::Text* copy = VisibleText()) arabic::CoverSource(copy->gameObject(), gameObject());
    if (arabic::IsArabicSelected()) PutToTranslator();
}

void ArabicAutoUpdateText::Start() {
    if (!txt) txt = GetComponent<ui::Text>();
    if (!txt) return;
    WatchText(*this, txt, [this](const std::string&) { PutToTranslator(); });
    initAlignment = txt->alignment;
    rx::EveryFixedUpdate().Subscribe([this](const int64_t&) { KeepCopyInPlace(); }).AddTo(*this);
}

void ArabicAutoUpdateText::KeepCopyInPlace() {
    ui::Text* copy = VisibleText();
    if (!copy) return;
    if (setPosToZero) copy->gameObject().rect.anchoredPosition = {0, 0};
}

void ArabicAutoUpdateText::LateUpdate() {
    // Code that colours the source (a highlighted row, a fade that runs every frame) colours what the player
    // sees: the shown copy. After the frame's updates and tweens, before it is drawn.
    ui::Text* copy = VisibleText();
    // Zero alpha on the source means no new colour has been written. A source set to alpha 0.5
    // hands that to the copy, then returns to 0, so the next frame leaves the copy alone.
    if (txt && copy && copy->gameObject().activeSelf() && txt->color.a > 0) {
        copy->color = txt->color;
        txt->color.a = 0;
    }
}

void ArabicAutoUpdateText::PutToTranslator() {
    if (gameObject().activeInHierarchy())
        StartCoroutine(ShapeAfterPhysicsStep());
    else if (!ShapesOnlyWhileActive())
        ShapeIfChanged();  // no routine runs on an inactive object: at once
}

engine::Routine ArabicAutoUpdateText::ShapeAfterPhysicsStep() {
    co_await engine::WaitForFixedUpdate();
    ShapeIfChanged();
}

void ArabicAutoUpdateText::ShapeIfChanged() {
    // Two writes before one physics step start two routines; the second finds the text already
    // shaped and stops here. An unset oldText differs even from an empty text.
    if (!txt || (oldText && txt->text == *oldText)) return;
    Text = txt->text;
    FixTextForUI();
    oldText = txt->text;
}

void ArabicAutoUpdateText::FixTextForUI() {
    ui::Text* copy = VisibleText();
    if (!copy) return;
    if (Text.empty()) {
        copy->text.clear();
        return;
    }
    if (txt) {
        // Font and rectangle are brought up to date before the wrap, which works on the copy.
        arabic::FollowFont(*copy, *txt);
        arabic::CoverSource(copy->gameObject(), gameObject());
    }
    WrapRightToLeft(*copy, Text, {ShowTashkeel, UseHinduNumbers});
    if (!isInputField || !txt) return;
    if (arabic::IsArabicSelected()) {
        copy->alignment = txt->alignment = ui::TextAnchor::MiddleRight;
    } else if (!arabic::IsCopyName(copy->gameObject().name)) {
        // Outside Arabic, a copy bearing the mark keeps its alignment, and so does its source.
        copy->alignment = txt->alignment = NonArabicInputAlignment();
    }
}
