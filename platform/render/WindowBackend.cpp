/*
 * Connects an SDL window to the main loop: on input it drains SDL's event queue into the event
 * system, on draw it paints and presents the frame if it changed. Mouse and finger positions are
 * first brought to one form, shares of the window from 0 to 1 measured from the top left, and only
 * then converted to canvas and screen points. Window size, orientation, render ratio and sleep
 * setting pass through the device classes, partly by hooks that have to be taken back before the
 * window goes.
 */
#include "platform/render/WindowBackend.h"

#include <optional>

#include "platform/device/Screen.h"
#include "platform/device/SleepSetting.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace render {
namespace {

// Keys not listed give nothing here; typed characters arrive separately as SDL_TEXTINPUT.
std::optional<ui::Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE: return ui::Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return ui::Key::Return;
        case SDLK_BACKSPACE: return ui::Key::Backspace;
        case SDLK_TAB: return ui::Key::Tab;
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Open(engine::MainLoop& loop, const std::string& title, int width,
                                                   int height) {
    // SDL would turn the screen saver off for as long as the window is open; the sleep setting decides.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The hint above has to be set first, since SDL reads it while the video subsystem starts.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error("Render: SDL video cannot start: ", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* target = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    // Covers a failed window as well as a failed renderer. The error is logged before the
    // clean-up, whose SDL calls could replace it, and the subsystem is released to match its
    // start.
    if (!target) {
        engine::Log::Error("Render: cannot open a window: ", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(new WindowBackend(loop, window, target));
}

WindowBackend::WindowBackend(engine::MainLoop& loop, SDL_Window* window, SDL_Renderer* target)
    : loop_(loop), window_(window), renderer_(std::make_unique<Renderer>(target)) {
    SDL_StartTextInput();
    // Size events tell only of later changes, so the starting size is reported here.
    ReportSize();
    // A ratio of 2 sets the scale to 0.5, so drawing units are half a pixel each. The hook holds
    // the bare renderer pointer and must not outlive it.
    device::Screen::SetRenderRatioHook([target](float ratio) { SDL_RenderSetScale(target, 1 / ratio, 1 / ratio); });
    device::SleepSetting::SetApplyHook([](bool awake) {
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    });
    inputListener_ = loop_.onInput.Add([this] { PumpEvents(); });
    drawListener_ = loop_.onDraw.Add([this] { Present(); });
}

// The order matters: listeners and hooks go first, as they refer to this object and its renderer;
// then the renderer, before the window it draws on; the video subsystem last.
WindowBackend::~WindowBackend() {
    loop_.onInput.Remove(inputListener_);
    loop_.onDraw.Remove(drawListener_);
    device::Screen::SetRenderRatioHook(nullptr);
    device::SleepSetting::SetApplyHook(nullptr);
    SDL_StopTextInput();
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowBackend::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void WindowBackend::Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        loop_.Quit();
        return;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) ReportSize();
    // The window lost its picture though the canvases may be unchanged; without this the next
    // frame would be skipped as identical.
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) renderer_->Invalidate();
    if (event.type == SDL_DISPLAYEVENT && event.display.event == SDL_DISPLAYEVENT_ORIENTATION)
        ReportOrientation(event.display.data1);
    // Quitting, size, exposure and orientation are dealt with above, so they work even without an
    // event system; the input below needs one.
    ui::EventSystem* events = ui::EventSystem::Instance.get();
    if (!events) return;
    switch (event.type) {
        // A touch also arrives as a mouse event; it is taken once, as the finger.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID)
                MouseAt(event.type == SDL_MOUSEBUTTONDOWN ? Pointer::Down : Pointer::Up, event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            // Movement counts only while the left button is held, so mere hovering sends nothing.
            if ((event.motion.state & SDL_BUTTON_LMASK) && event.motion.which != SDL_TOUCH_MOUSEID)
                MouseAt(Pointer::Drag, event.motion.x, event.motion.y);
            break;
        case SDL_FINGERDOWN:
            // SDL gives finger positions already as shares of the window, so they need no
            // conversion.
            PointerAt(Pointer::Down, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERMOTION:
            PointerAt(Pointer::Drag, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_FINGERUP:
            PointerAt(Pointer::Up, event.tfinger.x, event.tfinger.y);
            break;
        case SDL_KEYDOWN:
            // Held keys repeat only for erasing.
            if (const auto key = KeyOf(event.key.keysym.sym); key && (!event.key.repeat || key == ui::Key::Backspace))
                events->KeyDown(*key);
            break;
        case SDL_TEXTINPUT:
            events->TextInput(event.text.text);
            break;
        default:
            break;
    }
}

// Mouse positions come in window units, which on a high-density display are not pixels, so they
// are divided by the window's size and not the renderer's: x = 270 in a window 540 wide is 0.5. A
// window without area drops the event.
void WindowBackend::MouseAt(Pointer phase, int x, int y) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width > 0 && height > 0) PointerAt(phase, static_cast<float>(x) / width, static_cast<float>(y) / height);
}

void WindowBackend::PointerAt(Pointer phase, float shareX, float shareY) {
    const auto canvases = ui::Canvas::RootCanvasesInDrawOrder();
    ui::EventSystem* events = ui::EventSystem::Instance.get();
    if (canvases.empty() || !events) return;
    // Points take the scale of the canvas on top; canvases showing at one scale agree on the point.
    const engine::Vec2 screen = renderer_->OutputSize();
    // The two points count y from opposite ends. With a height of 1920 in both sizes, a share of
    // 0.25 is 480 down from the top here, and 1440 up from the bottom in the screen position.
    const engine::Vec2 pixel{shareX * screen.x, shareY * screen.y};
    const ui::PointerEventData point{canvases.back()->ScreenToCanvas(pixel, screen),
                                     {shareX * device::Screen::width(), (1 - shareY) * device::Screen::height()}};
    switch (phase) {
        case Pointer::Down: events->PointerDown(point); break;
        case Pointer::Drag: events->PointerDrag(point); break;
        case Pointer::Up:
            // Every release sends both calls, the release before the click, even after a drag.
            events->PointerUp(point);
            events->PointerClick(point.position, point.screenPosition);
            break;
    }
}

void WindowBackend::ReportSize() {
    int width = 0, height = 0;
    // Asks for pixels, unlike MouseAt, so the reported size is that of the real picture on
    // high-density displays.
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    device::Screen::SetSize(width, height);
}

void WindowBackend::ReportOrientation(int sdlOrientation) {
    switch (sdlOrientation) {
        case SDL_ORIENTATION_PORTRAIT: device::Screen::ReportOrientation(device::ScreenOrientation::Portrait); break;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED:
            device::Screen::ReportOrientation(device::ScreenOrientation::PortraitUpsideDown);
            break;
        case SDL_ORIENTATION_LANDSCAPE:
            device::Screen::ReportOrientation(device::ScreenOrientation::LandscapeLeft);
            break;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
            device::Screen::ReportOrientation(device::ScreenOrientation::LandscapeRight);
            break;
        // Values not listed are reported as Unknown instead of being ignored, so the last known
        // orientation does not linger.
        default: device::Screen::ReportOrientation(device::ScreenOrientation::Unknown); break;
    }
}

void WindowBackend::Present() {
    // An unchanged frame is not presented either, since SDL does not promise that the back buffer
    // still holds the last picture after a present. The counter therefore counts presented frames,
    // not loop turns.
    if (!renderer_->DrawFrameIfChanged()) return;
    SDL_RenderPresent(renderer_->target());
    ++framesPresented_;
}

}  // namespace render
