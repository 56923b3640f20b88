#pragma once
// Shows the text of its own label right to left in a visible copy: it watches the label's logical
// text, and after the next physics step shapes and re-wraps every new text into the copy. The label
// itself always keeps the logical text that the rest of the game writes and reads.
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/text/RightToLeftParagraph.h"
#include "platform/ui/Text.h"

class ArabicAutoUpdateText : public engine::Component {
public:
    ArabicAutoUpdateText() = default;
    // A copy made with a cloned object finds the clone's own visible copy; it never shares one.
    ArabicAutoUpdateText(const ArabicAutoUpdateText& other);

    std::string Text;               // the logical text last taken from the source label
    bool ShowTashkeel = false;
    bool UseHinduNumbers = false;
    engine::Ref<ui::Text> visibleText;  // the label that shows the shaped text
    bool isInputField = false;      // the source is an input field's text component
    bool setPosToZero = false;      // hold the visible copy at anchored position (0, 0)

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    // Shapes `Text` into the visible copy.
    void FixTextForUI();
    void SetToInitAlignment(ui::Text& label) const { label.alignment = initAlignment; }

protected:
    // Whether a change of the source text is shaped only while the object is active.
    virtual bool ShapesOnlyWhileActive() const { return true; }
    // The alignment both labels of an input field get while the language is not Arabic.
    virtual ui::TextAnchor NonArabicInputAlignment() const { return ui::TextAnchor::MiddleLeft; }
    engine::Ref<ui::Text> txt;      // the source label
    ui::TextAnchor initAlignment = ui::TextAnchor::UpperLeft;  // the source's alignment at start

private:
    void PutToTranslator();
    // Every physics step: holds a centred copy at (0, 0), and gives a shown copy the colour that other
    // code gave the source, which stays transparent.
    void KeepCopyInPlace();
    engine::Routine ShapeAfterPhysicsStep();
    void ShapeIfChanged();
    ui::Text* VisibleText();

    std::optional<std::string> oldText;  // the source text shaped last
};
