/*
 * Drains SDL's queue and translates window, finger and mouse events into TouchInput calls, with
 * positions converted to lower-left pixels first. Each event is handled here and then passed to
 * the listeners, including the types the switch ignores. The mouse is tracked by _mouseDown from
 * press to release, so motion without an accepted press reports nothing.
 */
#include "engine/Input/SdlEventPump.h"

#include "engine/Core/FrameLoop.h"
#include "engine/Core/Log.h"
#include "engine/Input/TouchInput.h"

namespace Engine {

namespace {
constexpr std::int64_t MouseFinger = -1;  // raw id of the mouse; SDL finger ids are >= 0
}

SdlEventPump::SdlEventPump(SDL_Window* window) : _window(window) {
    DisableSyntheticEvents();
    TouchInput::Current().AttachSource(*this);
}

SdlEventPump::~SdlEventPump() {
    if (FrameLoop::HasCurrent()) TouchInput::Current().DetachSource(*this);
}

void SdlEventPump::DisableSyntheticEvents() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
}

// The window given at construction wins over the event's own id. Focused windows are the last
// resort, and the result is null when there are none.
SDL_Window* SdlEventPump::WindowFor(Uint32 windowId) const {
    if (_window) return _window;
    if (auto* w = SDL_GetWindowFromID(windowId)) return w;
    if (auto* w = SDL_GetMouseFocus()) return w;
    return SDL_GetKeyboardFocus();
}

Vector2 SdlEventPump::WindowPointToPixels(Uint32 windowId, float x, float y) const {
    SDL_Window* w = WindowFor(windowId);
    // With no window there is no size to scale or flip by, so the point passes through unchanged.
    if (!w) return {x, y};
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetWindowSizeInPixels(w, &pw, &ph);
    SDL_GetWindowSize(w, &ww, &wh);
    float sx = ww > 0 ? float(pw) / float(ww) : 1.f;
    float sy = wh > 0 ? float(ph) / float(wh) : 1.f;
    // SDL's y runs down from the top, hence the flip. In an 800x600 window with 1600x1200 pixels,
    // (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    return {x * sx, float(ph) - y * sy};
}

Vector2 SdlEventPump::NormalisedToPixels(Uint32 windowId, float x, float y) const {
    SDL_Window* w = WindowFor(windowId);
    int pw = 1, ph = 1;
    if (w) SDL_GetWindowSizeInPixels(w, &pw, &ph);
    // In 1600x1200 pixels, (0.25, 0.25) becomes (400, 900). Without a window the 1x1 default
    // leaves the values normalised, with y still flipped.
    return {x * float(pw), (1.f - y) * float(ph)};
}

void SdlEventPump::Pump(TouchInput& input) {
    SDL_Event e;
    // Gates only the press. Motion and release follow _mouseDown, so a press already accepted can
    // finish even if a touch device appears meanwhile.
    bool useMouse = SDL_GetNumTouchDevices() == 0;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Only asks the loop to quit; the rest of the queue is still drained.
                if (FrameLoop::HasCurrent()) FrameLoop::Current().RequestQuit();
                break;
            case SDL_FINGERDOWN:
                input.FingerDown(static_cast<std::int64_t>(e.tfinger.fingerId),
                                 NormalisedToPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERMOTION:
                input.FingerMove(static_cast<std::int64_t>(e.tfinger.fingerId),
                                 NormalisedToPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
                break;
            case SDL_FINGERUP:
                input.FingerUp(static_cast<std::int64_t>(e.tfinger.fingerId),
                               NormalisedToPixels(e.tfinger.windowID, e.tfinger.x, e.tfinger.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (useMouse && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = true;
                    input.FingerDown(MouseFinger, WindowPointToPixels(e.button.windowID, float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_MOUSEMOTION:
                if (_mouseDown && e.motion.which != SDL_TOUCH_MOUSEID)
                    input.FingerMove(MouseFinger, WindowPointToPixels(e.motion.windowID, float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (_mouseDown && e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    _mouseDown = false;
                    input.FingerUp(MouseFinger, WindowPointToPixels(e.button.windowID, float(e.button.x), float(e.button.y)));
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    // Cleared with the cancel, so later motion and the button release are not
                    // forwarded for a press that has already ended.
                    _mouseDown = false;
                    input.CancelAll();
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                _mouseDown = false;
                input.CancelAll();
                break;
            default: break;
        }
        // A std::exception from a listener is logged here, so the remaining events still get
        // handled.
        try {
            _events.Fire(e);
        } catch (const std::exception& ex) {
            Log::Exception("SDL event listener", ex);
        }
    }
}

}  // namespace Engine
