// The window backend under SDL's offscreen video driver: pointer, touch, key and text events pushed
// into SDL's queue reach the event system on the loop's input step; closing quits; frames are drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/device/SleepSetting.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Display.h"
#include "platform/render/WindowBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/platform/render_canvas_fixture.h"

namespace {

using engine::GameObject;

// Drives a real SDL window without a display and checks both directions: input going in and
// pictures coming out. Small builders make SDL events, Deliver queues one and runs a loop frame,
// and the event system passes it to buttons, fields or handlers, whose records the tests compare.
// SDL counts mouse positions in window pixels from the top left, while the canvas counts units
// from the lower left, so most expectations rest on that conversion. Drawing is judged by
// capturing the window or by counting presented frames. The SDL hints must be set before the
// fixture opens its window.
SDL_Event MouseRelease(int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 mouse = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.which = mouse;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// `held` is the mask of buttons down during a motion and has no effect on the other types, which
// are left-button events; a `held` of 0 makes a plain move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 held = SDL_BUTTON_LMASK) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = held;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL gives touch positions as fractions of the window, not pixels: (0.5, 0.25) in a window of 100
// × 200 is pixel (50, 50).
SDL_Event FingerLift(float x, float y) {
    SDL_Event event{};
    event.type = SDL_FINGERUP;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// Sets the key code alone; the scancode stays zero, so the receiver has to go by `sym`.
SDL_Event KeyPress(SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event Typed(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer holds; the zeroed event then supplies the
    // terminator even for text that is cut short.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// A window of 100 × 200 pixels showing a canvas of 200 × 400 units: half a unit per pixel.
class RenderWindow : public testsupport::EngineFixture {
protected:
    // Runs before the first fixture object is built. That matters because the window is opened by
    // a member initialiser, and SDL reads the driver hints when it starts video and creates the
    // renderer.
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The window was opened during construction; a fatal failure here makes GoogleTest skip the
    // test body, so the tests may use `window` without checking it.
    void SetUp() override { ASSERT_TRUE(window) << "the offscreen video driver should open a window"; }
    void TearDown() override {
        // Left to the fixture's destructor, the window would close only after the Screen reset,
        // since TearDown runs first.
        window.reset();
        device::Screen::Reset();
    }

    ui::EventSystem* events = GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
    GameObject* canvas = testsupport::MakeCanvas("Canvas", 0);
    std::unique_ptr<render::WindowBackend> window = render::WindowBackend::Open(loop, "Test", 100, 200);
    std::vector<std::string> clicks;

    void MakeButton(const std::string& name, engine::Rect area) {
        auto* object = testsupport::MakeBox(name, canvas, area);
        object->AddComponent<ui::Image>();
        // `name` is captured by value because the caller's string is usually a temporary, gone by
        // the time of the click.
        object->AddComponent<ui::Button>()->onClick.Add([this, name] { clicks.push_back(name); });
    }
    void Deliver(SDL_Event event) {
        // SDL copies the event into its queue, so pointing at the parameter is fine; the frame
        // that follows takes it out again.
        SDL_PushEvent(&event);
        Frame();
    }
};

TEST_F(RenderWindow, PointerReleasesClickWhatIsUnderThem) {
    MakeButton("Upper", {0, 200, 200, 200});
    MakeButton("Lower", {0, 0, 200, 200});
    struct Case {
        const char* label;
        SDL_Event event;
        std::vector<std::string> clicked;
    };
    // Pixel (50, 150) lies 50 above the bottom, so it is canvas point (100, 100), in Lower; pixel
    // (50, 50) becomes (100, 300), in Upper. A release alone is enough for a click. The two empty
    // cases use Upper's point, so it is the button or the source that rules them out. SDL can also
    // report a touch as a mouse event, and taking both would click twice.
    const Case cases[] = {
        {"left button in the lower half of the window", MouseRelease(50, 150), {"Lower"}},
        {"left button in the upper half", MouseRelease(50, 50), {"Upper"}},
        {"right button", MouseRelease(50, 50, SDL_BUTTON_RIGHT), {}},
        {"mouse event made from a touch", MouseRelease(50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
        {"finger lifted in the upper quarter", FingerLift(0.5f, 0.25f), {"Upper"}},
    };
    for (const auto& c : cases) {
        clicks.clear();
        Deliver(c.event);
        EXPECT_EQ(clicks, c.clicked) << c.label;
    }
}

TEST_F(RenderWindow, KeysAndTypedTextReachTheFocusedField) {
    auto* object = testsupport::MakeBox("Field", canvas, {0, 0, 200, 100});
    object->AddComponent<ui::Image>();
    auto* field = object->AddComponent<ui::InputField>();
    field->textComponent = testsupport::MakeBox("Text", object, {0, 0, 200, 100})
                               ->AddComponent<ui::Text>();

    Deliver(KeyPress(SDLK_TAB));
    ASSERT_TRUE(field->isFocused());
    Deliver(Typed("ab\xC3\xA9"));
    EXPECT_EQ(field->text(), "ab\xC3\xA9");
    Deliver(KeyPress(SDLK_BACKSPACE));
    // The typed text ends in one character of two bytes: the first backspace removes both of them,
    // this one the b.
    Deliver(KeyPress(SDLK_BACKSPACE, true));  // held down: erasing repeats
    EXPECT_EQ(field->text(), "a");
    // Escape gives up the focus but keeps the text, as the last check shows.
    Deliver(KeyPress(SDLK_ESCAPE));
    EXPECT_FALSE(field->isFocused());
    Deliver(KeyPress(SDLK_TAB, true));  // other keys do not repeat
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->textComponent->text, "a");
}

TEST_F(RenderWindow, ClosingTheWindowQuitsTheLoop) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver(quit);
    EXPECT_TRUE(loop.quitRequested());
}

TEST_F(RenderWindow, FramesScaleTheCanvasToTheWindow) {
    // 100 units are 50 pixels, so the image fills columns 0 to 50 and rows 150 to 200 of the
    // capture, whose rows count from the top.
    auto* image = testsupport::MakeBox("Red", canvas, {0, 0, 100, 100})->AddComponent<ui::Image>();
    image->color = {1, 0, 0, 1};
    Frame();
    window->Draw();
    const auto picture = window->Capture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 100);
    EXPECT_TRUE(testsupport::ColorNear(picture->GetPixel(25, 175), testsupport::kRed));   // lower left quarter
    EXPECT_TRUE(testsupport::ColorNear(picture->GetPixel(75, 175), testsupport::kBlack));  // beyond its 50 pixels
    // The canvas records the window's pixels here, not its own 200 × 400 units.
    EXPECT_EQ(canvas->GetComponent<ui::Canvas>()->screenSize, (engine::Vec2{100, 200}));
}

// Records presses, drags and releases with their canvas and screen points.
class PointerJournal : public engine::Component,
                       public ui::PointerDownHandler,
                       public ui::PointerUpHandler,
                       public ui::DragHandler {
public:
    std::vector<std::string> seen;
    void OnPointerDown(const ui::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const ui::PointerEventData& e) override { Note("up", e); }
    void OnDrag(const ui::PointerEventData& e) override { Note("drag", e); }

private:
    // Cuts the coordinates to whole numbers, so that entries can be compared as exact strings.
    void Note(const char* what, const ui::PointerEventData& e) {
        seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                       std::to_string(static_cast<int>(e.position.y)) + " screen " +
                       std::to_string(static_cast<int>(e.screenPosition.x)) + "," +
                       std::to_string(static_cast<int>(e.screenPosition.y)));
    }
};

TEST_F(RenderWindow, PressesDragsAndReleasesReachThePointerHandlers) {
    auto* pad = testsupport::MakeBox("Pad", canvas, {0, 0, 200, 400});
    pad->AddComponent<ui::Image>();
    auto* journal = pad->AddComponent<PointerJournal>();
    Deliver(Mouse(SDL_MOUSEMOTION, 10, 10, 0));  // moved without a button: no drag
    Deliver(Mouse(SDL_MOUSEBUTTONDOWN, 50, 150));
    // The default mask says that the left button is down, which makes this motion a drag.
    Deliver(Mouse(SDL_MOUSEMOTION, 60, 100));
    Deliver(Mouse(SDL_MOUSEBUTTONUP, 60, 100));
    // Half a unit per pixel; canvas and screen points count from the lower left.
    EXPECT_EQ(journal->seen, (std::vector<std::string>{"down 100,100 screen 50,50", "drag 120,200 screen 60,100",
                                                       "up 120,200 screen 60,100"}));
}

TEST_F(RenderWindow, TheScreenKnowsTheWindowAndTheDisplaysOrientation) {
    EXPECT_EQ(device::Screen::width(), 100);
    EXPECT_EQ(device::Screen::height(), 200);
    // No orientation has been reported yet, and a window of 100 × 200 is taller than wide.
    EXPECT_FALSE(device::Screen::IsLandscape());
    SDL_Event turned{};
    turned.type = SDL_DISPLAYEVENT;
    turned.display.event = SDL_DISPLAYEVENT_ORIENTATION;
    turned.display.data1 = SDL_ORIENTATION_LANDSCAPE;
    Deliver(turned);
    EXPECT_TRUE(device::Screen::HasReportedOrientation());
    // The event leaves the window's size alone, so the reported orientation outweighs the portrait
    // shape.
    EXPECT_TRUE(device::Screen::IsLandscape());
    EXPECT_EQ(device::Screen::orientation(), device::ScreenOrientation::LandscapeLeft);
}

TEST_F(RenderWindow, AHalvedRenderRatioDrawsFewerPixelsAndClicksStillLand) {
    MakeButton("Upper", {0, 200, 200, 200});
    MakeButton("Lower", {0, 0, 200, 200});
    // Added after the buttons, so it is drawn over Lower.
    auto* image = testsupport::MakeBox("Red", canvas, {0, 0, 100, 100})->AddComponent<ui::Image>();
    image->color = {1, 0, 0, 1};
    device::Screen::ScaleRenderRatio(0.5f);
    // Half the window's 100 × 200 pixels each way; the capture below is still 100 wide, as the
    // small picture is stretched over the window.
    EXPECT_EQ(window->renderer().OutputSize(), (engine::Vec2{50, 100}));
    Frame();
    window->Draw();
    const auto picture = window->Capture();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 100);  // the window still shows all of it
    EXPECT_TRUE(testsupport::ColorNear(picture->GetPixel(25, 175), testsupport::kRed));
    EXPECT_TRUE(testsupport::ColorNear(picture->GetPixel(75, 175), testsupport::kWhite));  // the button beside it
    // Column 80 lies beyond the 50 columns drawn, yet the click must land: mouse positions still
    // refer to the window, giving canvas point (160, 100), in Lower and clear of the red image.
    Deliver(MouseRelease(80, 150));
    Deliver(MouseRelease(50, 50));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Lower", "Upper"}));
}

// The fixture has a window open at this point, so an open window alone does not count as a
// display.
TEST_F(RenderWindow, OffscreenVideoDriverIsNoDisplay) { EXPECT_FALSE(render::HasDisplay()); }

}  // namespace

// The fixture's unnamed namespace is closed above, but its names remain visible in the rest of the
// file.
TEST_F(RenderWindow, OnlyAFrameThatChangedIsShown) {
    auto* image = testsupport::MakeBox("Panel", canvas, {0, 0, 100, 100})->AddComponent<ui::Image>();
    // Frame() presents by itself here, with no call to Draw().
    Frame();
    const int64_t first = window->framesPresented();
    EXPECT_EQ(first, 1);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(window->framesPresented(), first) << "an unchanged screen was shown again";
    image->color = {1, 0, 0, 1};
    // Two frames after one change: the first shows it, the second must add nothing to the count.
    Frame();
    Frame();
    EXPECT_EQ(window->framesPresented(), first + 1) << "a change is shown once";
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    // No graphic changed, so the expose event alone has to force this frame.
    Deliver(exposed);
    EXPECT_EQ(window->framesPresented(), first + 2) << "a window that lost its picture draws it again";
}

TEST_F(RenderWindow, TheSleepSettingTurnsTheScreenSaverOffAndOn) {
    // SDL itself would keep the screen saver off for any window: here it runs until the game says.
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    device::SleepSetting::KeepScreenAwake(true);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    device::SleepSetting::KeepScreenAwake(false);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    // A window opened while the screen is kept awake starts with the screen saver off.
    device::SleepSetting::KeepScreenAwake(true);
    // Closes the old window first; assigning straight away would open the new one while the old
    // still existed and destroy the old one afterwards.
    window.reset();
    window = render::WindowBackend::Open(loop, "Test", 100, 200);
    ASSERT_TRUE(window);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    // The setting is static and TearDown resets only Screen, so this test clears it itself.
    device::SleepSetting::Reset();
}
