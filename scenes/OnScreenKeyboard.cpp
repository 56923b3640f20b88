/*
 * Builds a hidden keyboard canvas and an input overlay, and on a mobile build makes a click on an
 * input field open the keyboard for it. Key taps hold no pointer to the keyboard: they look up the
 * shared instance at the moment of the tap and do nothing when there is none. The three layouts
 * have to exist before the control row, which copies references to them. The fields are gathered
 * once, so the canvas's forms must be built first; a field added later gets no click handler here.
 */
#include "scenes/OnScreenKeyboard.h"

#include <string>
#include <vector>

#include "platform/io/BuildSettings.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickEvents.h"
#include "platform/ui/GridLayoutGroup.h"
#include "presentation/CanvasOrientationFit.h"
#include "presentation/CloseKeyboardButton.h"
#include "presentation/DetectInputFocus.h"
#include "presentation/KeyboardDragHandler.h"
#include "presentation/KeyboardScript.h"
#include "presentation/WebGLInputCtrl.h"
#include "scenes/Artwork.h"
#include "scenes/Palette.h"
#include "scenes/SceneKit.h"

namespace scenes {
namespace {

using namespace palette;

template <class Fn>
void KeyOn(engine::GameObject* key, const LabelText& caption, Fn onTap) {
    AddButton(*key, kWhite, caption, 44, kInk)->onClick.Add(std::move(onTap));
    // The Image is used unchecked, so AddButton has to have put one on the key.
    key->GetComponent<ui::Image>()->sprite = Artwork::RoundedPanel();
}

// A key of a row, placed by the row's grid.
template <class Fn>
void Key(engine::GameObject* row, const std::string& name, Fn onTap, const LabelText& caption) {
    KeyOn(engine::GameObject::Create(name, row), caption, std::move(onTap));
}

engine::Ref<KeyboardScript> Keyboard() { return KeyboardScript::Instance; }

// A layout: rows of character keys, each typing its own character.
engine::GameObject* Layout(const std::string& name, engine::GameObject* board, const std::vector<std::string>& rows) {
    auto* layout = Box(name, board, 0, 90, 1080, 360);
    // Rows are not separate objects: all keys flow into one ten-column grid, so a row string must
    // hold exactly ten characters or the rows after it shift. Ten keys take 10 × 96 + 9 × 8 = 1032
    // of the 1080 width, and three rows 3 × 104 + 2 × 16 = 344 of the 360 height.
    auto* grid = layout->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {96, 104};
    grid->spacing = {8, 16};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 10;
    for (const std::string& row : rows)
        for (size_t at = 0; at < row.size();) {
            // Cuts by code point, not by byte: NextCodePoint moves `at` past one character, so a
            // two-byte one at 0 gives from = 0, at = 2 and substr(0, 2). The loop ends only
            // because `at` advances.
            const size_t from = at;
            text::NextCodePoint(row, at);
            const std::string character = row.substr(from, at - from);
            Key(layout, character, [character] {
                if (auto keyboard = Keyboard()) keyboard->alphabetFunction(character);
            }, character);
        }
    return layout;
}

void ControlRow(engine::GameObject* board, KeyboardScript& keyboard) {
    auto* row = Box("Controls", board, 0, 470, 1080, 110);
    auto* grid = row->AddComponent<ui::GridLayoutGroup>();
    grid->cellSize = {200, 104};
    grid->spacing = {12, 0};
    grid->childAlignment = ui::TextAnchor::UpperCenter;
    // Copied when the row is built, so a layout assigned to the keyboard after this call would not
    // be the one its key shows.
    const engine::Ref<engine::GameObject> small = keyboard.EngLayoutSml, big = keyboard.EngLayoutBig,
                                          symbols = keyboard.SymbLayout;
    const auto show = [](engine::Ref<engine::GameObject> layout) {
        return [layout] {
            if (auto keyboard = Keyboard()) keyboard->ShowLayout(layout.get());
        };
    };
    Key(row, "abc", show(small), "abc");
    Key(row, "ABC", show(big), "ABC");
    Key(row, "123", show(symbols), "123");
    Key(row, "Space", [] {
        if (auto keyboard = Keyboard()) keyboard->alphabetFunction(" ");
    }, Caption{"spaceKeyTxt"});
    Key(row, "Erase", [] {
        if (auto keyboard = Keyboard()) keyboard->BackSpace();
    }, Caption{"eraseKeyTxt"});
}

void BuildKeyboard(engine::GameObject& owner, bool mobile) {
    // Created without a parent, so it is not a child of the game's canvas; the sorting order set
    // below places it relative to other canvases.
    auto* canvasObject = engine::GameObject::Create("KeyboardCanvas");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 10;
    canvasObject->AddComponent<CanvasOrientationFit>();
    auto* keyboard = owner.AddComponent<KeyboardScript>();
    keyboard->isMobileDevice = mobile;
    keyboard->keyboardCanvas = Hidden(canvasObject);

    auto* board = engine::GameObject::Create("Keyboard", canvasObject);
    // Anchor and pivot share the bottom centre, so the board rests on the lower edge at any canvas
    // size.
    board->rect.anchorMin = board->rect.anchorMax = board->rect.pivot = {0.5f, 0};
    board->rect.sizeDelta = {1080, 600};
    AddImage(*board, {0.1f, 0.12f, 0.2f, 0.97f});
    board->AddComponent<KeyboardDragHandler>();
    auto* bar = Box("DragBar", board, 0, 0, 1080, 80);
    AddLabel(*bar, Caption{"keyboardTxt"}, 32, {1, 1, 1, 0.6f});
    // Lies in the drag bar's band (8 to 78 of 80) but is the board's child, added after the bar so
    // that it is on top of it.
    KeyOn(Box("Done", board, 860, 8, 200, 70), Caption{"doneBtnTxt"}, [] {
        if (auto keyboard = Keyboard()) keyboard->CloseInputKeyboard();
    });
    keyboard->EngLayoutSml = Layout("EngLayoutSml", board, {"qwertyuiop", "asdfghjkl-", "zxcvbnm@._"});
    keyboard->EngLayoutBig = Hidden(Layout("EngLayoutBig", board, {"QWERTYUIOP", "ASDFGHJKL-", "ZXCVBNM@._"}));
    keyboard->SymbLayout = Hidden(Layout("SymbLayout", board, {"1234567890", "+!?#$%&*()", "/:;,'\"=<>~"}));
    // Has to stay after the three assignments above, whose values it copies.
    ControlRow(board, *keyboard);
}

// The close area's template: a clear button over the field's whole canvas.
engine::GameObject* CloseAreaTemplate(engine::GameObject* parent) {
    auto* area = Hidden(engine::GameObject::Create("CloseKeyboardArea", parent));
    AddImage(*area, {0, 0, 0, 0});
    area->AddComponent<ui::Button>();
    area->AddComponent<CloseKeyboardButton>();
    return area;
}

}  // namespace

void BuildOnScreenKeyboard(engine::GameObject& canvas) {
    const bool mobile = io::BuildSettings::Get("mobile", "false") == "true";
    auto* overlay = engine::GameObject::Create("InputOverlay", &canvas);
    auto* input = overlay->AddComponent<WebGLInputCtrl>();
    input->isMobileDevice = mobile;
    input->closeKeyboardBtnTemplate = CloseAreaTemplate(overlay);
    BuildKeyboard(*overlay, mobile);
    // Past this point fields are wired to the keyboard; without the mobile setting the objects
    // exist, but no field opens them from here.
    if (!mobile) return;
    // The argument asks for inactive objects too, since forms are built hidden.
    for (ui::InputField* field : canvas.GetComponentsInChildren<ui::InputField>(true)) {
        field->gameObject().AddComponent<DetectInputFocus>();
        const engine::Ref<ui::InputField> target(field);
        field->gameObject().AddComponent<ui::ClickEvents>()->onClick.Add([target] {
            // Both ends are checked at the click, because the field may have been destroyed since
            // it was wired.
            if (auto keyboard = Keyboard(); keyboard && target) keyboard->FocusInput(target.get());
        });
    }
}

}  // namespace scenes
