// Text entry on touch screens: the overlay laid around a focused field, a short tap on its close area
// ending the edit and closing the keyboard, the keyboard typing through the field's own typing, the page's
// mobile flag, overlay objects made again when their parent is gone, and the two drag behaviours.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSpace.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "presentation/CloseKeyboardButton.h"
#include "presentation/DetectInputFocus.h"
#include "presentation/DragnMove.h"
#include "presentation/KeyboardDragHandler.h"
#include "presentation/KeyboardScript.h"
#include "presentation/WebGLInputCtrl.h"
#include "tests/presentation/screen_fixture.h"

namespace {

using engine::GameObject;

// The area is given in the parent's units from its bottom left corner, y upwards. Both anchors sit
// on that corner, so sizeDelta is the plain size, and the pivot at the top left makes the anchored
// position (x, yMax): {0, 800, 1080, 600} is anchored at (0, 1400) and covers the heights 800 to
// 1400.
GameObject* Box(const std::string& name, GameObject* parent, engine::Rect area) {
    auto* object = GameObject::Create(name, parent);
    object->rect.anchorMin = object->rect.anchorMax = {0, 0};
    object->rect.pivot = {0, 1};
    object->rect.anchoredPosition = {area.x, area.yMax()};
    object->rect.sizeDelta = {area.width, area.height};
    return object;
}

class InputOverlay : public presentationtest::ScreenFixture {
protected:
    InputOverlay() {
        // Holds back waking until the constructor ends, so the components wake with their
        // template, layouts and flag already assigned.
        engine::MainLoop::AwakeDeferral deferral;
        events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<ui::Canvas>();  // 1080 × 1920 units on the headless screen
        form = Box("Form", canvas, {0, 800, 1080, 600});
        field = MakeField("Name", {90, 1200, 900, 120});
        other = MakeField("Email", {90, 1000, 900, 120});

        auto* overlay = GameObject::Create("Overlay", canvas);
        auto* area = GameObject::Create("CloseArea", overlay);
        area->SetActive(false);
        area->AddComponent<ui::Image>();
        area->AddComponent<ui::Button>();
        area->AddComponent<CloseKeyboardButton>();
        input = overlay->AddComponent<WebGLInputCtrl>();
        input->closeKeyboardBtnTemplate = area;

        keyboard = overlay->AddComponent<KeyboardScript>();
        // With this flag off, ShowLayout and FocusInput leave the keyboard canvas hidden, and the
        // tests that expect an open keyboard would fail.
        keyboard->isMobileDevice = true;
        keyboard->keyboardCanvas = GameObject::Create("KeyboardCanvas");
        keyboard->keyboardCanvas->SetActive(false);
        for (auto* layout : {&keyboard->EngLayoutSml, &keyboard->EngLayoutBig, &keyboard->SymbLayout})
            *layout = GameObject::Create("Layout", keyboard->keyboardCanvas.get());
    }
    // Takes the area in canvas units and moves it into the form's, so the 800 must stay equal to
    // the y of Form above. Name then covers the heights 1200 to 1320 and Email 1000 to 1120, which
    // puts their centres, the points the tests tap, at (540, 1260) and (540, 1060).
    ui::InputField* MakeField(const std::string& name, engine::Rect area) {
        auto* object = Box(name, form, {area.x, area.y - 800, area.width, area.height});
        object->AddComponent<ui::Image>();
        auto* f = object->AddComponent<ui::InputField>();
        f->textComponent = object->AddComponent<ui::Text>();
        object->AddComponent<DetectInputFocus>();
        return f;
    }
    // A press on the close area and, `seconds` of wall-clock time later, its release and click.
    void TapCloseArea(double seconds, bool pressFirst = true, engine::Vec2 point = {20, 20}) {  // far from the fields
        const ui::PointerEventData at{point, point};
        // Without the press, the release and the click still arrive, as from a finger that came
        // down somewhere else. The default point (20, 20) lies below the form, whose bottom is at
        // 800.
        if (pressFirst) events->PointerDown(at);
        loop.Step(seconds);
        events->PointerUp(at);
        events->PointerClick(at.position);
    }
    // Opens both halves on the same field: the click goes through the event system, while the
    // keyboard is handed the field directly.
    void FocusName() {
        events->PointerClick({540, 1260});
        keyboard->FocusInput(field);
    }

    ui::EventSystem* events = nullptr;
    GameObject *canvas = nullptr, *form = nullptr;
    ui::InputField *field = nullptr, *other = nullptr;
    WebGLInputCtrl* input = nullptr;
    KeyboardScript* keyboard = nullptr;
};

TEST_F(InputOverlay, AFieldClickLaysTheOverlayUnderTheFieldOnly) {
    Frame();
    FocusName();
    ASSERT_TRUE(input->closeKeyboardBtnGO && input->fuseImgForUnfocusBg_GO);
    EXPECT_EQ(input->curInputField.get(), field);
    const auto& siblings = form->children();
    const size_t n = siblings.size();
    // Stops the test here if siblings are too few, since n - 3 is unsigned and would wrap round to
    // a huge index.
    ASSERT_GE(n, 3u);
    // Later siblings lie on top and take the pointer first. With the close area third from the
    // end, it covers the rest of the form, while the edited field, being last, can still be
    // tapped.
    EXPECT_EQ(siblings[n - 3].get(), input->closeKeyboardBtnGO.get());
    EXPECT_EQ(siblings[n - 2].get(), input->fuseImgForUnfocusBg_GO.get());
    EXPECT_EQ(siblings[n - 1].get(), &field->gameObject());
    EXPECT_TRUE(input->closeKeyboardBtnGO->activeSelf());
    EXPECT_TRUE(input->fuseImgForUnfocusBg_GO->activeSelf());
    const engine::Rect area = ui::WorldRect(*input->closeKeyboardBtnGO), image = ui::WorldRect(*input->fuseImgForUnfocusBg_GO);
    // The close area measures the whole canvas although its parent is the form, only 600 units
    // high, so a tap outside the form reaches it too.
    EXPECT_NEAR(area.width, 1080, 0.01);
    EXPECT_NEAR(area.height, 1920, 0.01);
    EXPECT_NEAR(area.x, 0, 0.01);
    EXPECT_EQ(image, ui::WorldRect(field->gameObject()));
    EXPECT_LT(input->fuseImgForUnfocusBg_GO->GetComponent<ui::Image>()->color.a, 0.01f);
    EXPECT_TRUE(keyboard->keyboardCanvas->activeSelf());
    EXPECT_TRUE(log.Contains("FocusInput: Name"));
    // A tap on the other field lands on the close area: the overlay takes it.
    EXPECT_EQ(events->Raycast({540, 1060}), input->closeKeyboardBtnGO.get());
    // Focusing null keeps the current field; it is not a way to end the edit.
    input->FocusInput(nullptr);
    EXPECT_EQ(input->curInputField.get(), field);
}

// The limit lies between the 0.3 s that closes and the 0.6 s that does not. The third case is as
// short as the first but has no press, so it must not close either.
TEST_F(InputOverlay, OnlyAShortTapAfterAPressClosesEverything) {
    const struct {
        double held;
        bool pressFirst, closes;
    } cases[] = {{0.3, true, true}, {0.6, true, false}, {0.3, false, false}};
    for (const auto& c : cases) {
        Frame();
        // Opens everything again for each case. After a tap that did not close, the overlay is
        // still up, and the click gets through because the field lies above the close area.
        FocusName();
        ASSERT_TRUE(field->isFocused());
        // Cleared so that no press time from the case before can stand in for the press the third
        // case leaves out.
        input->startTime = 0;
        TapCloseArea(c.held, c.pressFirst);
        EXPECT_EQ(!input->closeKeyboardBtnGO->activeSelf(), c.closes) << c.held;
        EXPECT_EQ(!keyboard->keyboardCanvas->activeSelf(), c.closes) << c.held;
        EXPECT_FALSE(field->isFocused());  // the close area took the selection whatever the tap
        if (c.closes) {
            // Closing also clears the press time, so the next release needs a press of its own.
            EXPECT_EQ(input->startTime, 0);
            EXPECT_FALSE(input->fuseImgForUnfocusBg_GO->activeSelf());
        }
    }
}

TEST_F(InputOverlay, AShortTapOnAnotherFieldMovesTheEditThereAndKeepsTheKeyboard) {
    Frame();
    FocusName();
    TapCloseArea(0.2, true, {540, 1060});  // on the e-mail field, under the close area
    EXPECT_TRUE(other->isFocused());
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(input->curInputField.get(), other);
    EXPECT_TRUE(input->closeKeyboardBtnGO->activeSelf()) << "the overlay now lies around the e-mail field";
    EXPECT_EQ(ui::WorldRect(*input->fuseImgForUnfocusBg_GO), ui::WorldRect(other->gameObject()));
    EXPECT_TRUE(keyboard->keyboardCanvas->activeSelf());
    // Held down as long as a scroll, it moves nothing.
    TapCloseArea(0.6, true, {540, 1260});
    // The overlay lies around Email by now, so Name is under the close area: the long tap focuses
    // neither Name nor moves the current field to it.
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(input->curInputField.get(), other);
}

// The close area and the image are siblings of the field, so destroying the form takes them with
// it. The next focus has to notice the dead references and build new objects under the new field's
// parent.
TEST_F(InputOverlay, OverlayObjectsAreMadeAgainWhenTheirParentIsGone) {
    Frame();
    FocusName();
    engine::Destroy(form);
    Frame();
    EXPECT_FALSE(input->closeKeyboardBtnGO);
    auto* next = Box("NextForm", canvas, {0, 0, 1080, 600});
    auto* nextField = Box("City", next, {0, 0, 500, 100})->AddComponent<ui::InputField>();
    // Called directly because this field was made without a DetectInputFocus.
    input->FocusInput(nextField);
    ASSERT_TRUE(input->closeKeyboardBtnGO && input->fuseImgForUnfocusBg_GO);
    EXPECT_EQ(input->closeKeyboardBtnGO->parent(), next);
    EXPECT_TRUE(input->closeKeyboardBtnGO->GetComponent<CloseKeyboardButton>());
}

TEST_F(InputOverlay, KeysTypeThroughTheFieldsOwnTyping) {
    field->characterLimit = 4;
    keyboard->BackSpace();
    keyboard->alphabetFunction("x");  // no field yet: nothing
    EXPECT_EQ(field->text(), "");
    keyboard->FocusInput(field);
    keyboard->BackSpace();
    EXPECT_EQ(field->text(), "");
    // Five keys against a limit of four: "d" is refused. In UTF-8 "é" takes two bytes, so a limit
    // counted in bytes would already have refused "c".
    for (const char* key : {"a", "é", "b", "c", "d"}) keyboard->alphabetFunction(key);
    EXPECT_EQ(field->text(), "aébc");  // the limit counts characters
    keyboard->BackSpace();
    keyboard->BackSpace();
    EXPECT_EQ(field->text(), "aé");
    // Takes off both bytes of "é" at once; removing one would leave a broken character behind.
    keyboard->BackSpace();
    EXPECT_EQ(field->text(), "a");
    engine::Destroy(&field->gameObject());
    Frame();
    // The keyboard still refers to the destroyed field here, so both keys must find the reference
    // gone and do nothing.
    keyboard->alphabetFunction("z");
    keyboard->BackSpace();
    EXPECT_FALSE(keyboard->TextField);
}

TEST_F(InputOverlay, LayoutsShowOnAMobileDeviceOnly) {
    GameObject* symbols = keyboard->SymbLayout.get();
    keyboard->ShowLayout(symbols);
    EXPECT_TRUE(keyboard->keyboardCanvas->activeSelf());
    EXPECT_TRUE(symbols->activeSelf());
    EXPECT_FALSE(keyboard->EngLayoutSml->activeSelf());
    // The first half left the canvas open, so it is closed before the flag goes off; otherwise the
    // checks below would see the old state.
    keyboard->CloseInputKeyboard();
    keyboard->IsMobileDevice("false");
    keyboard->ShowLayout(keyboard->EngLayoutSml.get());
    keyboard->FocusInput(field);
    EXPECT_FALSE(keyboard->keyboardCanvas->activeSelf());
    EXPECT_FALSE(keyboard->EngLayoutSml->activeSelf());
}

// For "true", "TRUE" and "false" the flag starts at the opposite of the expected value, so a
// setter that did nothing would fail. Both components parse the text themselves and must agree.
TEST_F(InputOverlay, TheMobileFlagIsTrueExactlyForLowerCaseTrue) {
    const struct {
        const char* text;
        bool before, after;
    } cases[] = {{"true", false, true}, {"TRUE", true, false}, {"", true, true}, {"", false, false}, {"false", true, false}};
    for (const auto& c : cases) {
        input->isMobileDevice = keyboard->isMobileDevice = c.before;
        input->SetIsMobileDevice(c.text);
        keyboard->IsMobileDevice(c.text);
        EXPECT_EQ(input->Is_MobileDevice(), c.after) << "'" << c.text << "'";
        EXPECT_EQ(keyboard->isMobileDevice, c.after) << "'" << c.text << "'";
    }
    EXPECT_TRUE(log.Contains("SetIsMobileDevice: True"));
    EXPECT_TRUE(log.Contains("SetIsMobileDevice: False"));
}

TEST_F(InputOverlay, DragsFollowThePointerAndDragnMoveStopsAtTheScreensEdges) {
    auto* board = Box("Board", canvas, {0, 0, 200, 100});
    board->AddComponent<ui::Image>();
    board->AddComponent<KeyboardDragHandler>();
    auto* card = Box("Card", canvas, {500, 0, 100, 100});
    card->AddComponent<ui::Image>();
    card->AddComponent<DragnMove>();
    Frame();
    events->PointerDown({{10, 10}, {10, 10}});
    events->PointerDrag({{300, 400}, {300, 400}});
    events->PointerUp({{300, 400}, {300, 400}});
    // The pivot, the top left corner, jumps to the pointer itself. Keeping the grab offset would
    // have given (290, 490): the start (0, 100) plus the movement (290, 390).
    EXPECT_EQ(ui::WorldPivot(*board), (engine::Vec2{300, 400}));

    // The screen is 1080 wide, and the edges 0 and 1080 themselves already count as outside. The
    // height of 900 is the same in each row, so x alone decides.
    const struct {
        float screenX;
        bool moves;
    } drags[] = {{0, false}, {1080, false}, {1100, false}, {700, true}};
    for (const auto& d : drags) {
        const engine::Vec2 before = ui::WorldPivot(*card);
        events->PointerDown({{550, 50}, {550, 50}});
        events->PointerDrag({{d.screenX, 900}, {d.screenX, 900}});
        events->PointerUp({{d.screenX, 900}, {d.screenX, 900}});
        EXPECT_EQ(ui::WorldPivot(*card) != before, d.moves) << d.screenX;
        // Puts the card back where Box placed it, so that the next press at (550, 50) hits it
        // again.
        card->rect.anchoredPosition = {500, 100};
    }
}

}  // namespace
