/*
 * Turns an orientation name into a stored layout record and writes its sizes, scales and grid
 * settings to the quiz screen's objects. Requests arrive by name or from a check of the screen's
 * shape two seconds after start, and both pass the same filter against the current orientation.
 * The progress grid goes first because it is the one layout step that reports failure; when it
 * does, the question box, picture and answer grid keep their earlier layout.
 */
#include "presentation/CheckWebGLQuizUI.h"

#include "platform/device/Screen.h"
#include "platform/engine/Log.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kFailure = "Exception at the orientation setting for WebGL!!! -> ";

// Alignment and constraint kind come from the caller because the two grids differ:
// gridConstraintCount means columns for the answers but rows for the counters. Apply runs last,
// once all the settings are in place.
void ApplyGrid(ui::GridLayoutGroup& grid, const GridDetails& details, ui::TextAnchor alignment,
               ui::GridLayoutGroup::Constraint constraint) {
    grid.padding = {details.padding.left, details.padding.right, details.padding.top, details.padding.bottom};
    grid.cellSize = details.cellSize;
    grid.spacing = details.cellSpacing;
    grid.startCorner = details.startCorner;
    grid.startAxis = details.startAxis;
    grid.childAlignment = alignment;
    grid.constraint = constraint;
    grid.constraintCount = details.gridConstraintCount;
    grid.Apply();
}

void SizeLabel(engine::GameObject& label, const CharacterProgressData& details) {
    ui::SetSizeWithCurrentAnchors(label, details.charVisitTxtboxWidthHeight);
    if (auto* text = label.GetComponent<ui::Text>()) text->fontSize = details.charVisitCountTxtFontSize;
}

}  // namespace

const char* ToString(webGLScreenOrientationTypes orientation) {
    switch (orientation) {
        case webGLScreenOrientationTypes::Portrait: return "Portrait";
        case webGLScreenOrientationTypes::Landscape: return "Landscape";
        case webGLScreenOrientationTypes::None: break;
    }
    return "None";
}

// Registers the check under the name that Invoke uses in Start, so the two strings must stay the
// same.
void CheckWebGLQuizUI::Awake() { Method("CheckForWebGLDesktop", [this] { CheckForWebGLDesktop(); }); }

void CheckWebGLQuizUI::Start() { Invoke("CheckForWebGLDesktop", 2.0f); }

void CheckWebGLQuizUI::CheckForWebGLDesktop() {
    AutoCheckDeviceOrientationForQuizView(device::Screen::IsLandscape() ? "Landscape" : "Portrait");
}

void CheckWebGLQuizUI::AutoCheckDeviceOrientationForQuizView(const std::string& changeOrientationTo) {
    webGLScreenOrientationTypes requested;
    if (changeOrientationTo == "Landscape")
        requested = webGLScreenOrientationTypes::Landscape;
    else if (changeOrientationTo == "Portrait")
        requested = webGLScreenOrientationTypes::Portrait;
    else
        return;
    // The current orientation is recorded before its layout is applied, so by itself it would also
    // block a repeat after a failure. With retryPending_ set, a second "Landscape" after a failed
    // one runs again; after a successful one it stops here.
    if (requested == currentWebGLQuizOrientation && !retryPending_) return;
    engine::Log::Info(requested == webGLScreenOrientationTypes::Landscape
                          ? "Changing to Landscape View for non-mobile devices from : "
                          : "Changing to Portrait View for mobile devices from : ",
                      device::ToString(device::Screen::orientation()));
    SetQuizWebGLUI(requested);
    engine::Log::Info("New Orientation : ", ToString(requested));
}

void CheckWebGLQuizUI::SetQuizWebGLUI(webGLScreenOrientationTypes recvdScreenOrientation) {
    currentWebGLQuizOrientation = recvdScreenOrientation;
    // Cleared up front and set again only when a counter fails. A missing record leaves it false,
    // so repeating that same request does nothing.
    retryPending_ = false;
    const WebGLQuizScreenUIData* record = nullptr;
    // The first record for the orientation wins; a later duplicate is not looked at.
    for (const auto& candidate : quizScreenSetting)
        if (candidate.orientationType == recvdScreenOrientation) {
            record = &candidate;
            break;
        }
    if (!record) {
        engine::Log::Warning(kFailure, "no layout record for ", ToString(recvdScreenOrientation));
        return;
    }
    if (const std::string failure = ApplyProgressGrid(record->characterProgressGridDetails); !failure.empty()) {
        engine::Log::Warning(kFailure, failure);
        retryPending_ = true;
        return;
    }
    if (questionImgBoxHolder) questionImgBoxHolder->rect.localScale = record->questionImageHolderScale;
    if (questionTextBoxHolder) ui::SetSizeWithCurrentAnchors(*questionTextBoxHolder, record->questionTxtboxWidthHeight);
    if (answersGridHolder)
        ApplyGrid(*answersGridHolder, record->answersGridDetails, ui::TextAnchor::UpperCenter,
                  ui::GridLayoutGroup::Constraint::FixedColumnCount);
    engine::Log::Info("New Orientation Set for : ", ToString(recvdScreenOrientation));
}

std::string CheckWebGLQuizUI::ApplyProgressGrid(const CharacterProgressData& details) {
    // An absent grid counts as success, so the other parts still get their layout.
    if (!characterProgressGridHolder) return {};
    ApplyGrid(*characterProgressGridHolder, details.gridDetails, ui::TextAnchor::MiddleCenter,
              ui::GridLayoutGroup::Constraint::FixedRowCount);
    for (const auto& child : characterProgressGridHolder->gameObject().children()) {
        engine::GameObject* picture = child->FindChild("characterImg");
        engine::GameObject* label = child->FindChild("questCounterTxt");
        // Ends the walk at the first incomplete child. With three counters and no label in the
        // second, the grid and the first counter have the new sizes while the third keeps its old
        // ones.
        if (!picture || !label) return "'" + child->name + "' has no characterImg or questCounterTxt";
        picture->rect.localScale = details.characterImgLocalScale;
        SizeLabel(*label, details);
        // The right-to-left copies of the label, sized like it whatever the language shown now.
        const std::string copyName = label->name + "_ArabicTranslator";
        // The name is matched as a substring, so a copy with extra text around
        // "questCounterTxt_ArabicTranslator" is sized too.
        for (const auto& copy : label->children())
            if (copy->name.find(copyName) != std::string::npos) SizeLabel(*copy, details);
    }
    return {};
}
