#pragma once
// A resizable SDL window that shows every frame of a main loop (the canvases scale with it) and
// takes the player's input on the loop's input step: a left-button press or a finger down is a pointer
// down, moving it while held a drag, and its release a pointer up followed by a click; Escape, Return,
// Backspace and Tab go to the event system as keys, typed text as text, and closing the window quits
// the loop. The window's size and the display's reported orientation go to device::Screen, and the
// screen's render ratio sets how many pixels the frame is drawn with (the window scales it up).
// A frame is drawn and shown only when it differs from the one on screen, or when the window lost it
// (exposed again after being covered). The desktop's screen saver runs unless the device's sleep setting
// keeps the screen awake.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/ListenerList.h"
#include "platform/engine/MainLoop.h"
#include "platform/render/Backend.h"

namespace render {

class WindowBackend : public Backend {
public:
    // A portrait window of `width` × `height`, a phone's proportions by default; nullptr (logged) when
    // SDL video, the window or its renderer cannot start. The backend must go before `loop` does.
    static std::unique_ptr<WindowBackend> Open(engine::MainLoop& loop, const std::string& title, int width = 540,
                                               int height = 960);
    ~WindowBackend() override;

    Renderer& renderer() override { return *renderer_; }
    // Frames shown in the window so far.
    int64_t framesPresented() const { return framesPresented_; }

private:
    WindowBackend(engine::MainLoop& loop, SDL_Window* window, SDL_Renderer* target);
    void PumpEvents();
    void Handle(const SDL_Event& event);
    enum class Pointer { Down, Drag, Up };
    // A pointer event at a point of the window, given as a share of its width and height.
    void PointerAt(Pointer phase, float shareX, float shareY);
    // A mouse event at a point of the window, in window coordinates.
    void MouseAt(Pointer phase, int x, int y);
    void ReportSize();
    void ReportOrientation(int sdlOrientation);
    void Present();

    engine::MainLoop& loop_;
    SDL_Window* window_;
    std::unique_ptr<Renderer> renderer_;  // drawing into window_, so freed before it
    engine::ListenerList<void()>::Id inputListener_ = 0;
    engine::ListenerList<void()>::Id drawListener_ = 0;
    int64_t framesPresented_ = 0;
};

}  // namespace render
